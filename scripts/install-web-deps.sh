#!/usr/bin/env bash
# Installs what the browser build needs: Debian's Emscripten, and the libraries the engine links,
# built with emcc from Debian's own source packages into build/web-deps/prefix (static). The
# Emscripten ports cannot be used: they download their sources while building.
# Safe to run again: a library already built is skipped (delete build/web-deps to start over).
set -euo pipefail
cd "$(dirname "$0")/.."

root=$PWD/build/web-deps
prefix=$root/prefix
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive

packages=(emscripten dpkg-dev python3 nlohmann-json3-dev libcli11-dev libstb-dev fonts-dejavu-core)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

# Source packages come from the same archive as the binary ones.
sources=/etc/apt/sources.list.d/glowtrail-src.sources
if [ ! -f "$sources" ]; then
  echo "install-web-deps: adding the Debian source archive ($sources)"
  $sudo tee "$sources" >/dev/null <<'SRC'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
  $sudo apt-get update -qq
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "install-web-deps: installing ${missing[*]}"
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

mkdir -p "$root/src" "$prefix/include"

# fetch SOURCE-PACKAGE: unpacks it under build/web-deps/src and prints its folder.
fetch() {
  local package=$1 dir
  dir=$(find "$root/src" -maxdepth 1 -type d -name "${package}-[0-9]*" | head -n 1)
  if [ -z "$dir" ]; then
    (cd "$root/src" && apt-get source -qq "$package" >/dev/null 2>&1) ||
      { echo "install-web-deps: cannot fetch the source of $package" >&2; exit 1; }
    dir=$(find "$root/src" -maxdepth 1 -type d -name "${package}-[0-9]*" | head -n 1)
  fi
  echo "$dir"
}

# build NAME SOURCE-PACKAGE [cmake options...]: configures, builds and installs it with emcc,
# once; the stamp file marks a finished install.
build() {
  local name=$1 package=$2; shift 2
  [ -f "$prefix/.$name.done" ] && return 0
  local dir start=$SECONDS
  dir=$(fetch "$package")
  echo "install-web-deps: building $name ($(basename "$dir")) for the browser"
  emcmake cmake -S "$dir" -B "$root/build/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$root/$name.log" 2>&1 &&
    cmake --build "$root/build/$name" -j "${WEB_DEPS_JOBS:-4}" >>"$root/$name.log" 2>&1 &&
    cmake --install "$root/build/$name" >>"$root/$name.log" 2>&1 ||
    { echo "install-web-deps: building $name failed; see $root/$name.log" >&2; exit 1; }
  touch "$prefix/.$name.done"
  echo "install-web-deps: $name took $((SECONDS - start)) s"
}

build sdl2 libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
build box2d box2d -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF
build freetype freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
build sdl2-ttf libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
build sdl2-image libsdl2-image -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF \
  -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF
build fmt fmtlib -DFMT_TEST=OFF -DFMT_DOC=OFF
build spdlog spdlog -DSPDLOG_FMT_EXTERNAL=ON -DSPDLOG_BUILD_EXAMPLE=OFF -DSPDLOG_BUILD_TESTS=OFF

# Header-only libraries are the same for every target: the installed Debian headers serve.
for dir in nlohmann CLI stb; do
  [ -d "$prefix/include/$dir" ] || cp -r "/usr/include/$dir" "$prefix/include/$dir"
done
