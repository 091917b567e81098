#!/bin/sh
# Resident memory of the game over a demo run in a window, in the run scene: the bot drives for
# SECONDS (default 180) while the memory is read every STEP seconds (default 10); prints the
# readings and the peak so far.
#
#   bench/demo-memory.sh [BUILD_DIR] [SECONDS] [STEP]     (BUILD_DIR default build-release)
#
# Without a display it runs itself under Xvfb; sound goes to SDL's dummy device.
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-release}
seconds=${2:-180}
step=${3:-10}

if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x720x24" "$0" "$build" "$seconds" "$step"
fi
export SDL_AUDIODRIVER=dummy

scratch=$(mktemp -d)
"$build/rocket-run" --demo --scene RunScene --data-dir "$scratch" --frames $((seconds * 60)) >/dev/null 2>&1 &
game=$!
trap 'kill $game 2>/dev/null; rm -rf "$scratch"' EXIT

# Seconds into the run, then the resident and the peak resident memory in MiB.
elapsed=0
while kill -0 $game 2>/dev/null && [ $elapsed -lt "$seconds" ]; do
  sleep "$step"
  elapsed=$((elapsed + step))
  awk -v t=$elapsed '/^VmRSS/ {rss = $2} /^VmHWM/ {hwm = $2}
    END { if (rss) printf "%4d s  RSS %6.1f MiB  peak %6.1f MiB\n", t, rss / 1024, hwm / 1024 }' \
    /proc/$game/status 2>/dev/null || true
done
wait $game || true
