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

. scripts/web-common.sh
need_commands web-screenshot chromium:chromium

profile=$(mktemp -d)
server=""
trap 'kill $server 2>/dev/null; rm -rf "$profile"' EXIT
serve_loopback build/web

rm -f "$out"  # so that an old picture is never taken for this run's
sandbox=()
[ "$(id -u)" -eq 0 ] && sandbox=(--no-sandbox)  # Chromium refuses its sandbox as root
timeout $((seconds + 60)) chromium --headless "${sandbox[@]}" --user-data-dir="$profile" \
  --enable-logging=stderr --v=0 --window-size="${size/x/,}" --virtual-time-budget=$((seconds * 1000)) \
  --screenshot="$(realpath -m "$out")" "http://127.0.0.1:$port/index.html" 2>&1 |
  sed -n 's/.*:INFO:CONSOLE:[0-9]*\] //p' >"${out%.png}.console.txt"
[ -s "$out" ] || { echo "web-screenshot: Chromium wrote no screenshot" >&2; exit 1; }
echo "web-screenshot: $out (console in ${out%.png}.console.txt)"
