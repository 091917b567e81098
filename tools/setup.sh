#!/usr/bin/env bash
# Installs the Debian packages the game needs (when missing) and builds it in build/.
# With --game: builds only the game's program (what ./play.sh runs), not its tests.
# With --fuzz: installs them and clang with its libFuzzer runtime (for tools/fuzz.sh), and
# builds nothing.
set -euo pipefail
cd "$(dirname "$0")/.."

fuzz=false
targets=()
case "${1:-}" in
  "") ;;
  --fuzz) fuzz=true ;;
  --game) targets=(--target rocket-run) ;;
  *) echo "Usage: tools/setup.sh [--fuzz | --game]" >&2; exit 2 ;;
esac

# desktop-file-utils and appstream check the desktop entry and metadata; dpkg-dev and file let
# cpack find the .deb's dependencies.
packages=(build-essential cmake pkg-config libbox2d-dev libglm-dev libsdl2-dev libsdl2-image-dev
  libsdl2-ttf-dev libsdl2-mixer-dev fonts-dejavu-core libgtest-dev libbenchmark-dev xvfb xauth
  desktop-file-utils appstream dpkg-dev file)
# libclang-rt-dev holds libFuzzer and the sanitizer runtimes of Debian's default clang.
if $fuzz; then packages+=(clang libclang-rt-dev); fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi

if $fuzz; then exit 0; fi
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" "${targets[@]}"
