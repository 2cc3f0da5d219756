#!/usr/bin/env bash
# Loads the browser build (build/web, made by ./glow web) in headless Chromium from a loopback
# server and writes a screenshot; the page's console goes to OUT.console.txt.
#   scripts/web-screenshot.sh OUT.png [WIDTHxHEIGHT] [SECONDS]
# The picture is taken once Chromium's virtual clock has run SECONDS (default 40): the game's
# own clock follows real time, so how far the title's intro has got may vary from run to run.
set -euo pipefail
cd "$(dirname "$0")/.."

out=${1:?usage: scripts/web-screenshot.sh OUT.png [WIDTHxHEIGHT] [SECONDS]}
size=${2:-1280x720}
seconds=${3:-40}
[[ $size =~ ^[0-9]+x[0-9]+$ ]] || { echo "web-screenshot: the size is WIDTHxHEIGHT, not '$size'" >&2; exit 2; }
[[ $seconds =~ ^[0-9]+$ ]] || { echo "web-screenshot: SECONDS is a whole number, not '$seconds'" >&2; exit 2; }
[ -f build/web/index.html ] || { echo "web-screenshot: no build/web/index.html; run ./glow web first" >&2; exit 1; }

if ! dpkg-query -W -f='${Status}' chromium 2>/dev/null | grep -q "install ok installed"; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "web-screenshot: installing chromium"
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends chromium >/dev/null
fi

# A port of the system's choosing, so that runs side by side do not collide.
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 -m http.server "$port" --bind 127.0.0.1 --directory build/web >/dev/null 2>&1 &
server=$!
profile=$(mktemp -d)
trap 'kill $server 2>/dev/null; rm -rf "$profile"' EXIT
for _ in $(seq 50); do
  python3 -c "import socket; socket.create_connection(('127.0.0.1', $port), 0.2)" 2>/dev/null && break
  sleep 0.1
done

rm -f "$out"  # so that an old picture is never taken for this run's
sandbox=()
[ "$(id -u)" -eq 0 ] && sandbox=(--no-sandbox)  # Chromium refuses its sandbox as root
timeout $((seconds + 60)) chromium --headless "${sandbox[@]}" --user-data-dir="$profile" \
  --enable-logging=stderr --v=0 --window-size="${size/x/,}" --virtual-time-budget=$((seconds * 1000)) \
  --screenshot="$(realpath -m "$out")" "http://127.0.0.1:$port/index.html" 2>&1 |
  sed -n 's/.*:INFO:CONSOLE:[0-9]*\] //p' >"${out%.png}.console.txt"
[ -s "$out" ] || { echo "web-screenshot: Chromium wrote no screenshot" >&2; exit 1; }
echo "web-screenshot: $out (console in ${out%.png}.console.txt)"
