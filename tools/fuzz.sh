#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ with clang's libFuzzer in build-fuzz/ and runs them side by side.
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
  cat <<'EOF'
Usage: tools/fuzz.sh [--smoke | --seconds N] [TARGET...]

Runs each TARGET (default: all) for N seconds (default 60), all at once, under AddressSanitizer
and UndefinedBehaviorSanitizer. Targets: input_script prefs leaderboard sound command_line
window_memory recording replay.
  --smoke      10 seconds each, as the test suite does; skips (exit 77) when clang is missing
               instead of installing it
  --seconds N  run each target for N seconds
The corpus grows in build-fuzz/corpus/TARGET; a crashing input is saved in build-fuzz/crashes/
and is replayed with: build-fuzz/fuzz/fuzz_TARGET FILE
EOF
}

seconds=60
smoke=false
while [ $# -gt 0 ]; do
  case "$1" in
    --smoke) smoke=true seconds=10 ;;
    --seconds)
      [[ "${2:-}" =~ ^[1-9][0-9]*$ ]] || { usage >&2; exit 2; }
      seconds="$2"
      shift
      ;;
    -h | --help) usage; exit 0 ;;
    -*) usage >&2; exit 2 ;;
    *) break ;;
  esac
  shift
done

# The seed folders of each target: hand-written inputs, the game's own sounds, and golden
# recordings without their format and integrity lines.
declare -A seeds=([input_script]=fuzz/corpus/input_script [prefs]=fuzz/corpus/prefs
  [leaderboard]=fuzz/corpus/leaderboard [sound]="assets/sounds fuzz/corpus/sound"
  [command_line]=fuzz/corpus/command_line [window_memory]=fuzz/corpus/window_memory
  [recording]=fuzz/corpus/recording [replay]=fuzz/corpus/recording)
# Words that the mutations put in, where a target has them.
declare -A dictionaries=([prefs]=fuzz/records.dict [leaderboard]=fuzz/records.dict
  [window_memory]=fuzz/records.dict)
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(input_script prefs leaderboard sound command_line window_memory recording replay)
fi
for target in "${targets[@]}"; do
  [ -n "${seeds[$target]:-}" ] || { echo "unknown target '$target'" >&2; usage >&2; exit 2; }
done

# Whether clang can link a fuzz target with the sanitizers.
clang_ready() {
  local probe ready=0
  probe="$(mktemp -d)"
  echo 'extern "C" int LLVMFuzzerTestOneInput(const char*, unsigned long) { return 0; }' \
    >"$probe/probe.cpp"
  clang++ -fsanitize=fuzzer,address,undefined "$probe/probe.cpp" -o "$probe/probe" 2>/dev/null ||
    ready=1
  rm -rf "$probe"
  return $ready
}

if ! clang_ready; then
  if $smoke; then
    echo "skipped: clang with libFuzzer is not installed (tools/setup.sh --fuzz installs it)"
    exit 77
  fi
  tools/setup.sh --fuzz
fi

# One run at a time in a work tree: the test suites of several build folders share build-fuzz/.
mkdir -p build-fuzz
exec 9>build-fuzz/.lock
flock 9

# Configured every time, so that a target added since the last run is known.
CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGAME_FUZZ=ON >/dev/null
cmake --build build-fuzz -j"$(nproc)" --target "${targets[@]/#/fuzz_}" >build-fuzz/build.log 2>&1 ||
  { tail -n 40 build-fuzz/build.log >&2; exit 1; }

# Each target writes what it finds to a corpus of its own; the seeds are only read. Stderr is
# closed inside the targets (-close_fd_mask=2): the file readers warn about every damaged file,
# and libFuzzer and the sanitizers report on a descriptor of their own.
mkdir -p build-fuzz/crashes build-fuzz/logs
# The targets of record files write their scratch files in a folder of their own under
# TMPDIR. This one is removed at the end even when a target crashed before removing its own;
# in memory it spares the disk their syncs and runs them ten times faster.
memory=/tmp
if [ -d /dev/shm ] && [ -w /dev/shm ]; then memory=/dev/shm; fi
TMPDIR="$(mktemp -d -p "$memory" fuzz-scratch-XXXXXX)"
export TMPDIR
trap 'rm -rf "$TMPDIR"' EXIT
declare -A pids
for target in "${targets[@]}"; do
  mkdir -p "build-fuzz/corpus/$target"
  read -ra folders <<<"${seeds[$target]}"
  options=()
  if [ -n "${dictionaries[$target]:-}" ]; then options=(-dict="${dictionaries[$target]}"); fi
  "build-fuzz/fuzz/fuzz_$target" "build-fuzz/corpus/$target" "${folders[@]}" "${options[@]}" \
    -max_total_time="$seconds" -timeout=10 -close_fd_mask=2 -print_final_stats=1 \
    -artifact_prefix="build-fuzz/crashes/$target-" >"build-fuzz/logs/$target.log" 2>&1 &
  pids[$target]=$!
done

failed=0
for target in "${targets[@]}"; do
  if wait "${pids[$target]}"; then
    runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "build-fuzz/logs/$target.log")"
    echo "$target: ${runs:-?} inputs in ${seconds} s, no crash"
  else
    failed=1
    echo "$target: FAILED (build-fuzz/logs/$target.log)"
    tail -n 60 "build-fuzz/logs/$target.log"
  fi
done
exit $failed
