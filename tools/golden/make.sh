#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Makes the golden recordings anew in tests/golden/: runs that every build must replay to the
# same summary and state hashes (tests/app/GoldenReplayTest.cpp, tools/golden/matrix.sh). Run
# it after raising the simulation version (app/SimulationVersion.h), and commit what it writes.
# - bot-N: the bot pilot's runs, on the headless program's fixed frame time;
# - keys-N: the tilt keys, scripted (tools/golden/inputs.py), on the same;
# - touch-N: fingers on the screen, scripted, on uneven frame times (record-jittered);
# - page-N: runs played in the browser page by scripted touches in headless Chromium, on the
#   browser's frame times, read out of the page's data folder (tools/golden/page-runs.py).
# summaries.txt holds the summary line each replays to. Needs ./test.sh and ./web.sh run once.
set -euo pipefail
cd "$(dirname "$0")/../.."

golden=tests/golden
runs=$golden/runs
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --build build -j"$(nproc)" --target rocket-run rocket-run-replay record-jittered >/dev/null
tools/web/build.sh >/dev/null
rm -rf "$runs"
mkdir -p "$runs"

# Records one native run with the program or the jittered recorder; its summary line must be
# what its replay prints.
record() {
  local name=$1
  shift
  "$@" 2>/dev/null | tail -n 1 >"$work/$name.made"
}

for seed in 1 2 5; do
  record "bot-$seed" build/rocket-run --headless --demo --scene RunScene --seed "$seed" \
    --frames 2500 --record "$runs/bot-$seed.txt"
done
for seed in 4 5 6 7; do
  tools/golden/inputs.py keys "$seed" 2000 >"$work/keys-$seed.input"
  record "keys-$seed" build/rocket-run --headless --scene RunScene --seed "$seed" --frames 2000 \
    --input "$work/keys-$seed.input" --record "$runs/keys-$seed.txt"
done
for seed in 8 9 10; do
  tools/golden/inputs.py touches "$seed" 2000 >"$work/touch-$seed.input"
  record "touch-$seed" build/record-jittered "$seed" 2000 "$work/touch-$seed.input" \
    "$runs/touch-$seed.txt"
done
tools/golden/page-runs.py 10 "$runs"

: >"$golden/summaries.txt"
for file in "$runs"/*.txt; do
  name=$(basename "$file" .txt)
  line=$(build/rocket-run-replay "$file") || {
    echo "$file does not replay in the build that made it" >&2
    exit 1
  }
  summary=${line#* }
  if [ -e "$work/$name.made" ] && [ "$(cat "$work/$name.made")" != "$summary" ]; then
    echo "$name replays to another summary than its run's:" >&2
    echo "  run:    $(cat "$work/$name.made")" >&2
    echo "  replay: $summary" >&2
    exit 1
  fi
  echo "$name $summary" >>"$golden/summaries.txt"
done
frames=$(grep -h '^t ' "$runs"/*.txt | tr ' ' '\n' | grep -v '^t$' |
  awk -F'*' '{ n += ($2 == "" ? 1 : $2) } END { print n }')
echo "$(ls "$runs" | wc -l) golden recordings, $frames frames in all, in $golden"
