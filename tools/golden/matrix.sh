#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Replays every golden recording (tests/golden/) in each build a run must play alike in:
# Release, RelWithDebInfo, Debug, the sanitizer build, a clang build and the WebAssembly build
# run by Node. Each build compiles only the replay checker, rocket-run-replay; a build folder
# that exists already (build/ of ./test.sh, build-asan/ and build-web/game/ of .ci/run) is
# reused. Prints a table of recordings by builds, and fails unless every recording replays in
# every build to its summary line and every state hash.
# Usage: tools/golden/matrix.sh [BUILD...]  (all of them when none is named; exit 77 when the
# WebAssembly build is asked for alone and emscripten is missing, as the test suite's
# golden_webassembly test does)
set -euo pipefail
cd "$(dirname "$0")/../.."

jobs=$(nproc)
golden=tests/golden
said=$(mktemp)
trap 'rm -f "$said"' EXIT
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

builds=(Release RelWithDebInfo Debug sanitizer clang WebAssembly)
[ $# -gt 0 ] && builds=("$@")
if [ "${builds[*]}" = WebAssembly ] && ! command -v emcmake >/dev/null; then
  echo "skipped: no emcmake here (./web.sh installs it)"
  exit 77
fi
declare -A folder=([Release]=build-golden/release [RelWithDebInfo]=build [Debug]=build-golden/debug
  [sanitizer]=build-asan [clang]=build-golden/clang [WebAssembly]=build-web/game)

# Configures a build's folder unless it is configured already.
configure() {
  local build=$1 dir=${folder[$1]}
  [ -e "$dir/CMakeCache.txt" ] && return
  case $build in
    Release | RelWithDebInfo | Debug) cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE="$build" ;;
    sanitizer)
      cmake -S . -B "$dir" -DGAME_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG"
      ;;
    clang) CXX=clang++ cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo ;;
    # The page's build needs its libraries built for the browser first: build.sh builds them
    # (once) and configures the folder.
    WebAssembly) tools/web/build.sh ;;
  esac >/dev/null
}

# The command that replays one recording in a build.
player() {
  local dir=${folder[$1]}
  if [ "$1" = WebAssembly ]; then echo "node $dir/rocket-run-replay.js"; else echo "$dir/rocket-run-replay"; fi
}

declare -A result
failures=0
for build in "${builds[@]}"; do
  started=$SECONDS
  configure "$build"
  cmake --build "${folder[$build]}" -j"$jobs" --target rocket-run-replay >/dev/null
  built=$((SECONDS - started))
  while read -r name expected; do
    if output=$($(player "$build") "$golden/runs/$name.txt" 2>"$said"); then
      [ "${output#* }" = "$expected" ] && cell=ok || cell=other-summary
    else
      cell=$(grep -o 'at frame [0-9]*' "$said" | sed 's/at frame /left@/' || true)
      cell=${cell:-failed}
    fi
    result[$name,$build]=$cell
    [ "$cell" = ok ] || failures=$((failures + 1))
  done <"$golden/summaries.txt"
  echo "$build: built in $built s, replayed in $((SECONDS - started - built)) s"
done

printf '\n%-10s' recording
printf ' %-14s' "${builds[@]}"
printf '\n'
while read -r name _; do
  printf '%-10s' "$name"
  for build in "${builds[@]}"; do printf ' %-14s' "${result[$name,$build]}"; done
  printf '\n'
done <"$golden/summaries.txt"

if [ "$failures" -gt 0 ]; then
  echo "$failures replays did not play their recorded runs" >&2
  exit 1
fi
echo "every golden recording replays alike in every build"
