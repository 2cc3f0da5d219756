#!/usr/bin/env bash
# Installs every Debian package that building, playing and testing Glowtrail needs.
# Safe to run again: it installs only what is missing.
set -euo pipefail

packages=(
  # toolchain
  build-essential cmake ninja-build ccache pkg-config git
  clang libclang-rt-14-dev          # the fuzz targets (libFuzzer) and sanitizer runtimes
  # engine: window, drawing, text, physics, sound
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev fonts-dejavu-core
  libbox2d-dev
  libopenal-dev
  libstb-dev                        # stb_vorbis: decoding Ogg Vorbis sounds
  # data, logging, command line, network, crypto
  nlohmann-json3-dev libspdlog-dev libfmt-dev libcli11-dev
  libcurl4-openssl-dev libssl-dev
  # tests and benchmarks
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  libcpp-httplib-dev                # loopback HTTP server in the version-check tests
  mono-mcs mono-runtime             # reference [MS-NRBF] peer in the save-format interop tests
  xvfb xauth                        # a real window for looking at the game on a machine without a display
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
