#!/bin/sh
# Start-up to the first frame and peak memory of the game in a window, against a bare SDL2
# program that opens the same subsystems, a window, a renderer and the mixer and presents once.
# Each program runs ROUNDS times (default 7) and ends after its first frame; the figures are
# the wall time from process start to exit and the peak resident memory.
#
#   bench/startup.sh [BUILD_DIR] [ROUNDS]     (BUILD_DIR default build-release)
#
# Without a display it runs itself under Xvfb. Sound goes to SDL's dummy device, which opens
# the mixer as a real device does, so the game makes its clips; nothing is heard.
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-release}
rounds=${2:-7}

if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x720x24" "$0" "$build" "$rounds"
fi
export SDL_AUDIODRIVER=dummy

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Runs a program once; appends "milliseconds kilobytes" to the file $1.
measure() {
  out=$1
  shift
  start=$(date +%s%N)
  /usr/bin/time -f "%M" -o "$scratch/rss" "$@" >/dev/null 2>"$scratch/stderr" || {
    cat "$scratch/stderr" >&2
    exit 1
  }
  end=$(date +%s%N)
  echo "$(((end - start) / 1000000)) $(cat "$scratch/rss")" >>"$out"
}

# min and median of column $2 of file $1.
summary() {
  cut -d' ' -f"$2" "$1" | sort -n | awk '{v[NR] = $1} END {
    m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    printf "%s %s\n", v[1], m }'
}

for round in $(seq "$rounds"); do
  measure "$scratch/game" "$build/rocket-run" --frames 1 --data-dir "$scratch/data"
  measure "$scratch/bare" "$build/bare-window"
done

set -- $(summary "$scratch/game" 1) $(summary "$scratch/bare" 1) \
  $(summary "$scratch/game" 2) $(summary "$scratch/bare" 2)
awk -v gt="$1 $2" -v bt="$3 $4" -v gm="$5 $6" -v bm="$7 $8" -v n="$rounds" 'BEGIN {
  split(gt, g); split(bt, b); split(gm, x); split(bm, y)
  printf "%d rounds            min      median\n", n
  printf "first frame, game  %6d ms  %6d ms\n", g[1], g[2]
  printf "first frame, bare  %6d ms  %6d ms\n", b[1], b[2]
  printf "ratio              %6.2f     %6.2f\n", g[1] / b[1], g[2] / b[2]
  printf "peak RSS, game     %6.1f MiB %6.1f MiB\n", x[1] / 1024, x[2] / 1024
  printf "peak RSS, bare     %6.1f MiB %6.1f MiB\n", y[1] / 1024, y[2] / 1024
  printf "difference         %6.1f MiB %6.1f MiB\n", (x[1] - y[1]) / 1024, (x[2] - y[2]) / 1024
}'
