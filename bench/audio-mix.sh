#!/bin/sh
# SPDX-License-Identifier: MIT
# The sound mix as the game plays it in a window, captured by SDL's disk audio driver (the raw
# samples the mixer hands the device, in the mixer's format) and measured by bench/audio_mix.py:
# - clipped samples and the peak of a 60 s bot run, and of a bot run to its results watched
#   again at x4 (W on the results, then 4, pressed with xdotool; a replay of a file would play
#   silent, with settings of its own);
# - the peak of each single landing (no other effect within a second of it), in a bot run with
#   the music off, whose effects are found by replaying its recording headless;
# - the hum's level between the effects of that run, and the music's in a run with the effects
#   off: RMS, in dBFS.
# It takes about six minutes. All runs use the seed SEED and temporary data folders.
#
#   bench/audio-mix.sh [BUILD_DIR] [FORMAT] [SEED]    (defaults build, f32 and 3)
#
# FORMAT is the sample format the build's mixer mixes in: f32, or s16 for builds from before
# its mix was in float.
# Runs its own Xvfb; needs xdotool and python3 (tools/setup.sh installs them).
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
format=${2:-f32}
seed=${3:-3}
game=$build/rocket-run
analyse="python3 $root/bench/audio_mix.py"
if [ ! -x "$game" ]; then
  echo "no game at $game: build it first, or name its build folder" >&2
  exit 2
fi
for tool in Xvfb xdotool python3; do
  if ! command -v "$tool" >/dev/null; then
    echo "$tool is missing: tools/setup.sh installs it" >&2
    exit 2
  fi
done

scratch=$(mktemp -d)
xvfb=
trap 'if [ -n "$xvfb" ]; then kill "$xvfb"; fi; rm -rf "$scratch"' EXIT

# Xvfb picks a free display and writes its number to fd 3 once it takes clients.
Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$scratch/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do
  if [ -s "$scratch/display" ]; then break; fi
  sleep 0.1
done
if [ ! -s "$scratch/display" ]; then
  echo "Xvfb did not start within 10 s" >&2
  exit 1
fi
DISPLAY=":$(cat "$scratch/display")"
export DISPLAY
# Xvfb's vsync does not wait; without it the game holds 60 frames a second itself, so frames
# keep the pace of a real screen.
export SDL_RENDER_VSYNC=0 SDL_AUDIODRIVER=disk

# Starts the game in the background with music and effects on (1) or off (0), capturing to
# NAME.raw; the rest are the game's options. Its process id is in $playing.
start() {
  name=$1 music=$2 effects=$3
  shift 3
  mkdir "$scratch/$name"
  $analyse settings "$scratch/$name/settings.txt" "$music" "$effects"
  SDL_DISKAUDIOFILE="$scratch/$name.raw" "$game" --data-dir "$scratch/$name" --seed "$seed" \
    --scene RunScene --demo "$@" >"$scratch/$name.log" 2>&1 &
  playing=$!
}

# Waits for the game, at most $1 seconds, then ends it as closing its window does; fails when
# it captured nothing.
finish() {
  waited=0
  while kill -0 "$playing" 2>/dev/null && [ "$waited" -lt "$1" ]; do
    sleep 1
    waited=$((waited + 1))
  done
  kill -TERM "$playing" 2>/dev/null || true
  wait "$playing" || true
  if [ ! -s "$scratch/$name.raw" ]; then
    echo "the game captured no sound for $name:" >&2
    cat "$scratch/$name.log" >&2
    exit 1
  fi
}

echo "60 s bot run..." >&2
start bot 1 1 --frames 3600
finish 90

echo "bot run with the music off, and one with the effects off..." >&2
start effects 0 1 --frames 3600 --record "$scratch/effects.txt"
finish 90
start music 1 0 --frames 1800
finish 60

# The watch: W and 4 every second over a span that begins before the run's results are due
# and ends before a watch begun at its start would end; a W pressed in the watch does nothing.
results=$($analyse results-frame "$game" "$seed")
watch_from=$((results / 60 - 5))
watched=$((results / 240))
span=$((watched > 28 ? 25 : watched - 3))
echo "bot run to its results (about $((results / 60)) s), then watched at x4..." >&2
# A frame bound well past the end: 60 frames a second, and the watch takes the run's frames
# in a quarter of their time.
start watch 1 1 --frames $(((watch_from + span + watched + 60) * 60 + results))
window=$(timeout 20 xdotool search --sync --name '^Rocket Run$' | head -n 1)
sleep "$watch_from"
for _ in $(seq "$((span > 1 ? span : 1))"); do
  xdotool key --window "$window" w 4
  sleep 1
done
finish "$((watched + 10))"

$analyse report "$format" "$scratch" "$game" "$watch_from"
