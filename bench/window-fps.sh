#!/bin/sh
# Frame rate of the run scene in a window on SDL's software renderer: the bot drives a demo run
# of FRAMES frames and one of 300 frames, ROUNDS times each (defaults 1500 and 5); the
# difference of their wall times is what the frames past the 300th cost, start-up and shutdown
# cancelling out. The game draws as fast as it can here: under Xvfb nothing waits for vsync.
#
#   bench/window-fps.sh [BUILD_DIR] [FRAMES] [ROUNDS]     (BUILD_DIR default build-release)
#
# Without a display it runs itself under Xvfb; sound goes to SDL's dummy device.
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-release}
frames=${2:-1500}
rounds=${3:-5}
short=300

if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x720x24" "$0" "$build" "$frames" "$rounds"
fi
export SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Milliseconds a demo run of $1 frames takes from start to exit.
run() {
  start=$(date +%s%N)
  "$build/rocket-run" --demo --scene RunScene --frames "$1" --data-dir "$scratch/data" \
    >/dev/null 2>&1
  echo $((($(date +%s%N) - start) / 1000000))
}

for round in $(seq "$rounds"); do
  long=$(run "$frames")
  brief=$(run "$short")
  awk -v n=$((frames - short)) -v ms=$((long - brief)) \
    'BEGIN { printf "%.1f %.2f\n", n * 1000 / ms, ms / n }' >>"$scratch/rates"
done

sort -n "$scratch/rates" | awk -v rounds="$rounds" '{ fps[NR] = $1; ms[NR] = $2 } END {
  m = (NR % 2) ? (NR + 1) / 2 : NR / 2
  printf "%d rounds          min      median\n", rounds
  printf "frames a second  %6.1f   %6.1f\n", fps[1], fps[m]
  printf "ms a frame       %6.2f   %6.2f\n", ms[NR], ms[m] }'
