#!/usr/bin/env bash
# The browser build played in headless Chromium as a player would, beside the desktop build:
#   1. "Level-1-1" with its winning track (640x360, seed 1): every follower home, and the
#      picture of a frame in the level close to the desktop build's picture of the same frame;
#   2. a new player's first session played by its track (the title, the intro, the training,
#      the first level won); then the page opened again on the same browser profile: the map
#      finds the first level's record in the browser storage;
#   3. a real touch on the title's start button starts the game; the title is silent until a
#      touch (as a phone's browser allows) and its music is heard after one.
# Needs build/web (./glow web) and build/release/glowtrail; `./glow web-test` builds both.
#   scripts/web-test.sh [OUT-FOLDER]     pictures, reports and consoles land there
set -euo pipefail
cd "$(dirname "$0")/.."

out=$(realpath -m "${1:-build/web-test/run}")
[ -f build/web/index.html ] || { echo "web-test: no build/web/index.html; run ./glow web-test" >&2; exit 1; }
[ -x build/release/glowtrail ] || { echo "web-test: no build/release/glowtrail; run ./glow web-test" >&2; exit 1; }
. scripts/web-common.sh
need_commands web-test chromium:chromium node:nodejs npm:npm compare:imagemagick
rm -rf "$out"
mkdir -p "$out"

# The DevTools driver's one library, from the npm registry, kept beside the build.
node_dir=build/web-test/node
if [ ! -d "$node_dir/node_modules/ws" ]; then
  echo "web-test: installing the driver's library (ws) into $node_dir"
  npm install --silent --no-audit --no-fund --prefix "$node_dir" ws@8.18.0 >/dev/null
fi
export NODE_PATH=$PWD/$node_dir/node_modules

# The page and the tracks, served together from a loopback address (the page takes test
# arguments only there). Tracks have their includes spliced in, as the desktop tests do.
site=$out/site
mkdir -p "$site/tracks"
for f in build/web/index.*; do ln -s "$PWD/$f" "$site/"; done
python3 - "$site/tracks" Level-1-1.win.json Level-1-5.win.json flow_new_player.json <<'EXPAND'
import json, sys
out, names = sys.argv[1], sys.argv[2:]
for name in names:
    events = []
    for e in json.load(open('tests/scenes/' + name))['events']:
        if 'include' not in e:
            events.append(e)
            continue
        for inner in json.load(open('tests/scenes/' + e['include']))['events']:
            inner['scene'] = e['scene']
            events.append(inner)
    json.dump({'events': events}, open(f'{out}/{name}', 'w'))
EXPAND
server=""
trap 'kill $server 2>/dev/null' EXIT
serve_loopback "$site"
page="http://127.0.0.1:$port/index.html"
args() { local q="" a; for a in "$@"; do q+="&arg=$(python3 -c 'import sys, urllib.parse; print(urllib.parse.quote(sys.argv[1], safe=""))' "$a")"; done; echo "${q#&}"; }
driver() { node web/test/driver.mjs "$@"; }
export ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy

# Reads a run's report and fails with what it found unless the checks hold.
check() {  # report, python expression over r (the report) and count(name, scene=None)
  python3 - "$1" "$2" <<'CHECK'
import json, sys
r = json.load(open(sys.argv[1]))
def scenes(): return [s['scene'] for s in r['sceneLoads']]
def count(name, payload=None): return sum(e['name'] == name and (payload is None or e.get('payload') == payload) for e in r['events'])
ok = eval(sys.argv[2])
if not ok or r['errors']:
    print(f"web-test: {sys.argv[1]}: {sys.argv[2]} does not hold; scenes {scenes()}, errors {r['errors'][:3]}", file=sys.stderr)
    sys.exit(1)
CHECK
}

frames=1500  # 25 s into the level: followers gathered, the creature on its way
echo "web-test: 1. Level-1-1 with its winning track, against the desktop's frame $frames"
build/release/glowtrail --headless --scene Level-1-1 --input "$site/tracks/Level-1-1.win.json" --seed 1 \
  --width 640 --height 360 --frames $frames --screenshot "$out/desktop-level.png" \
  --data-dir "$(mktemp -d)" --report "$out/desktop-level.json" >/dev/null 2>&1
driver --url "$page?track=tracks/Level-1-1.win.json&$(args --scene Level-1-1 --seed 1 --frames $frames --screenshot /level.png --report /level.json)" \
  --profile "$out/profile-level" --out "$out/level" --wait /level.json,/level.png
check "$out/level/level.json" "count('FollowerEventAlive') == 3 and count('FollowerEventInGoal') == 0"
build/release/glowtrail --headless --scene Level-1-1 --input "$site/tracks/Level-1-1.win.json" --seed 1 \
  --width 640 --height 360 --seconds 60 --data-dir "$(mktemp -d)" --report "$out/desktop-win.json" >/dev/null 2>&1
driver --url "$page?track=tracks/Level-1-1.win.json&$(args --scene Level-1-1 --seed 1 --seconds 60 --report /win.json)" \
  --profile "$out/profile-level" --out "$out/win" --wait /win.json
check "$out/win/win.json" "count('FollowerEventInGoal') == 3 and count('LevelEndEventFinished') == 1"
# RMSE over the picture, 0 (the same) to 1; a few pixels' worth of difference is allowed.
# compare answers 1 when the pictures differ at all, which is no failure here.
difference=$( { compare -metric RMSE "$out/desktop-level.png" "$out/level/level.png" "$out/level-difference.png" 2>&1 >/dev/null || true; } |
  sed -n 's/.*(\(.*\)).*/\1/p')
[ -n "$difference" ] || { echo "web-test: the pictures could not be compared (sizes differ?)" >&2; exit 1; }
echo "web-test:    picture difference (RMSE) $difference; the difference is in $out/level-difference.png"
python3 -c "import sys; sys.exit(0 if float('$difference') < 0.03 else 1)" ||
  { echo "web-test: the browser's picture of Level-1-1 differs from the desktop's" >&2; exit 1; }

echo "web-test: 2. a new player's first session, then the page again"
driver --url "$page?track=tracks/flow_new_player.json&$(args --seconds 300 --report /session.json)" \
  --profile "$out/profile-player" --out "$out/session" --wait /session.json --timeout 900
check "$out/session/session.json" "'T-1' in scenes() and 'Level-1-1' in scenes() and count('LevelEndEventFinished') == 2"
driver --url "$page?$(args --scene Overworld-1 --seconds 6 --report /again.json)" \
  --profile "$out/profile-player" --out "$out/again" --wait /again.json
check "$out/again/again.json" "count('OverworldLevelChooserEventLevelDataFound', 'LevelData Level-1-1') == 1"

echo "web-test: 3. a touch on the title's start button; the title's sound; the page once the game has ended"
driver --url "$page?$(args --seconds 12 --report /touch.json)" --profile "$out/profile-touch" --out "$out/touch" \
  --tap 320,288@5 --wait /touch.json
check "$out/touch/touch.json" "scenes()[:2] == ['Start', 'Intro']"
listen() {  # loudest sample heard, from a driver's output
  sed -n 's/.*heard \([0-9.]*\) at the loudest.*/\1/p' <<<"$1"
}
ended=$(driver --url "$page?$(args --seconds 6 --report /quiet.json)" --profile "$out/profile-quiet" --out "$out/quiet" \
  --listen 4 --wait /quiet.json)
grep -q 'the page says "Thanks for playing' <<<"$ended" ||
  { echo "web-test: the page did not say the game had ended:" >&2; echo "$ended" >&2; exit 1; }
quiet=$(listen "$ended")
heard=$(listen "$(driver --url "$page?$(args --seconds 6 --report /heard.json)" --profile "$out/profile-heard" --out "$out/heard" \
  --tap 40,40@2 --listen 4 --wait /heard.json)")
echo "web-test:    the title's loudest sample: $quiet before any touch, $heard after a touch"
python3 -c "import sys; sys.exit(0 if float('$quiet') == 0 and float('$heard') > 0.02 else 1)" ||
  { echo "web-test: the title's music is not heard after a touch (or plays before one)" >&2; exit 1; }
echo "web-test: 4. how fast: Level-1-5 at 1280x720 for 1,200 frames (the page runs at most at the display's 60 frames a second)"
timing=$(driver --url "$page?track=tracks/Level-1-5.win.json&$(args --scene Level-1-5 --frames 1200 --report /fast.json)" \
  --profile "$out/profile-fast" --out "$out/fast" --size 1280x720 --wait /fast.json)
echo "$timing"
seconds=$(echo "$timing" | sed -n 's/.*files came \([0-9.]*\) s after the start.*/\1/p')
python3 -c "s = float('$seconds'); print(f'web-test:    1,200 frames in {s:.1f} s: {1200 / s:.1f} frames a second, {1000 * s / 1200:.1f} ms a frame')"
echo "web-test: passed (pictures, reports and consoles in $out)"
