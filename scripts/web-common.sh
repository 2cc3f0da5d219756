# Sourced by the scripts that open the browser build (web-screenshot.sh, web-test.sh).

# need_commands NAME COMMAND:PACKAGE...: installs each Debian package whose command is missing
# (some machines bring their own node, with npm inside). NAME prefixes the progress line.
need_commands() {
  local name=$1 missing=() entry
  shift
  for entry in "$@"; do
    command -v "${entry%%:*}" >/dev/null || missing+=("${entry#*:}")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "$name: installing ${missing[*]}"
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# serve_loopback FOLDER: serves it on 127.0.0.1 at a port of the system's choosing, so that runs
# side by side do not collide, and waits until it answers; sets `port` and `server` (the
# server's process, for the caller's trap to end).
serve_loopback() {
  port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
  python3 -m http.server "$port" --bind 127.0.0.1 --directory "$1" >/dev/null 2>&1 &
  server=$!
  for _ in $(seq 50); do
    python3 -c "import socket; socket.create_connection(('127.0.0.1', $port), 0.2)" 2>/dev/null && return 0
    sleep 0.1
  done
  echo "the page server on port $port did not answer" >&2
  return 1
}
