#!/usr/bin/env bash
# Builds the browser build's libraries into build-web/prefix/ with emscripten, from the Debian
# source packages of the versions the desktop build uses, then the probe (build-web/probe.html)
# that starts each of them, then the game (build-web/game/, its page copied to
# build-web/index.html with .js, .wasm and .data). Sources and installed libraries are kept: a
# second run rebuilds only what changed. Needs tools/setup.sh --web first.
set -euo pipefail
cd "$(dirname "$0")/../.."

out=$PWD/build-web
prefix=$out/prefix
jobs=$(nproc)
# emcc's JavaScript optimiser needs acorn, which Debian's node-acorn installs where Debian's
# Node.js looks but another Node.js on the machine may not.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

# Prints the source package and version that a Debian package on this machine was built from.
source_of() {
  dpkg-query -W -f='${source:Package} ${source:Version}' "$1"
}

# Fetches a source package of one version into build-web/sources/, once.
fetch() {
  local dir=$out/sources/$1_$2
  [ -d "$dir" ] && return
  rm -rf "$dir.part"
  mkdir -p "$dir.part"
  (cd "$dir.part" && apt-get source -qq "$1=$2" >/dev/null)
  mv "$dir.part" "$dir"
}

# Configures, builds and installs one CMake project into the prefix.
cmake_install() {
  local src=$1 dir=$2
  shift 2
  emcmake cmake -S "$src" -B "$dir" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" &&
    cmake --build "$dir" -j"$jobs" &&
    cmake --install "$dir"
}

# Builds the library of a Debian package from its source, unless that version is installed
# already. The stamp is written last, so that a failed build runs again.
build() {
  local dev=$1 source version
  shift
  read -r source version <<<"$(source_of "$dev")"
  local stamp=$prefix/stamps/$source
  [ "$(cat "$stamp" 2>/dev/null)" = "$version" ] && return
  fetch "$source" "$version"
  local src log=$out/libs/$source.log started=$SECONDS
  src=$(find "$out/sources/${source}_$version" -mindepth 1 -maxdepth 1 -type d)
  if ! cmake_install "$src" "$out/libs/$source" "$@" >"$log" 2>&1; then
    tail -n 20 "$log" >&2
    echo "$source $version failed to build; the whole log is $log" >&2
    exit 1
  fi
  mkdir -p "$prefix/stamps"
  echo "$version" >"$stamp"
  echo "$source $version: built in $((SECONDS - started)) s"
}

# The emscripten video and audio backends come with the platform; no threads, so that the page
# needs no cross-origin isolation.
build_sdl2() {
  build libsdl2-dev -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF \
    -DSDL_PTHREADS=OFF
}

# Only TrueType outlines are needed: no compressed fonts, no PNG glyphs, no shaping.
build_freetype() {
  build libfreetype-dev -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}

build_sdl2_ttf() {
  build libsdl2-ttf-dev -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
}

# All of the game's art is SVG, which SDL2_image reads with its own loader: every other format
# is left out.
build_sdl2_image() {
  build libsdl2-image-dev -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SVG=ON \
    -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=OFF \
    -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNG=OFF \
    -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF \
    -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
}

# The game synthesises its sounds and hands the mixer raw samples: every codec is left out.
build_sdl2_mixer() {
  build libsdl2-mixer-dev -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
    -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF \
    -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=OFF
}

# Links the probe against the prefix, with the game's art and the desktop's font packed into the
# page's file system. The libraries go by path: emcc reads -lSDL2_mixer as a request for its own
# download of SDL2_mixer. SDL's audio backend calls two of emcc's JavaScript helpers, which its
# own SDL2 would pull in. The page is not minified: this emcc's call of htmlmin is broken.
build_probe() {
  local lib=$prefix/lib
  em++ -std=c++20 -O2 -Wall -Wextra tools/web/probe.cpp -o "$out/probe.html" \
    -I"$prefix/include" -I"$prefix/include/SDL2" \
    "$lib/libSDL2_image.a" "$lib/libSDL2_ttf.a" "$lib/libfreetype.a" "$lib/libSDL2_mixer.a" \
    "$lib/libSDL2.a" -sALLOW_MEMORY_GROWTH=1 -sMINIFY_HTML=0 \
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=\$autoResumeAudioContext,\$dynCall" \
    --preload-file assets/art@/art \
    --preload-file /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf@/fonts/DejaVuSans-Bold.ttf
  echo "probe: $out/probe.html"
}

# The game's page, built with the game's own CMake build; its four files are put beside the
# probe, where the page is served from, with the assets, which the about page opens from there.
build_game() {
  local started=$SECONDS
  emcmake cmake -S . -B "$out/game" -DCMAKE_BUILD_TYPE=Release >"$out/game.log" 2>&1 &&
    cmake --build "$out/game" -j"$jobs" >>"$out/game.log" 2>&1 || {
    tail -n 30 "$out/game.log" >&2
    echo "the game failed to build; the whole log is $out/game.log" >&2
    exit 1
  }
  cp "$out/game/index".{html,js,wasm,data} "$out/"
  rm -rf "$out/assets"
  cp -r assets "$out/assets"
  echo "game: $out/index.html, built in $((SECONDS - started)) s"
}

mkdir -p "$out/libs"
build_sdl2
build_freetype
build_sdl2_ttf
build_sdl2_image
build_sdl2_mixer
build_probe
build_game
