#!/usr/bin/env bash
# Installs the Debian packages the game needs (when missing), fetches Box2D's Debian source
# (tools/box2d-source.sh; the game builds it with its own flags) and builds the game in build/.
# With --game: builds only the game's program (what ./play.sh runs), not its tests.
# With --fuzz: installs them and clang with its libFuzzer runtime (for tools/fuzz.sh), and
# builds nothing.
# With --web: installs what the browser build needs (emscripten, chromium and python3 to serve
# and load it), and builds nothing.
# Every mode adds Debian source entries (for Box2D's source, and the browser build's libraries).
set -euo pipefail
cd "$(dirname "$0")/.."

fuzz=false
web=false
targets=()
case "${1:-}" in
  "") ;;
  --fuzz) fuzz=true ;;
  --game) targets=(--target rocket-run) ;;
  --web) web=true ;;
  *) echo "Usage: tools/setup.sh [--fuzz | --game | --web]" >&2; exit 2 ;;
esac

# desktop-file-utils and appstream check the desktop entry and metadata; dpkg-dev fetches
# source packages, and with file lets cpack find the .deb's dependencies; xdotool and python3
# play and measure the sound mix (bench/audio-mix.sh).
packages=(build-essential cmake pkg-config libglm-dev libsdl2-dev libsdl2-image-dev
  libsdl2-ttf-dev libsdl2-mixer-dev fonts-dejavu-core libgtest-dev libbenchmark-dev xvfb xauth
  desktop-file-utils appstream dpkg-dev file xdotool python3)
# libclang-rt-dev holds libFuzzer and the sanitizer runtimes of Debian's default clang.
if $fuzz; then packages+=(clang libclang-rt-dev); fi
if $web; then packages+=(emscripten chromium python3); fi
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"

# Adds deb-src entries matching the configured deb ones, in a file of our own, so that
# Box2D's and the browser build's libraries' Debian sources can be fetched with apt-get source.
add_source_entries() {
  local own=/etc/apt/sources.list.d/rocket-run-src
  if [ -e /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
      $sudo tee "$own.sources" >/dev/null
  else
    sed -n 's/^deb /deb-src /p' /etc/apt/sources.list | $sudo tee "$own.list" >/dev/null
  fi
}

updated=false
if ! ls /etc/apt/sources.list.d/rocket-run-src.* >/dev/null 2>&1; then
  add_source_entries
  $sudo apt-get update -qq
  updated=true
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $updated || $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi

tools/box2d-source.sh
if $fuzz || $web; then exit 0; fi
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" "${targets[@]}"
