#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks that the simulation computes its transcendental functions with the engine's own
# (engine::PortableMath), never the C library's, which differ in the last bit between platforms
# and which compilers fold at build time:
# - no object file of the simulation (the engine but its drawing, sound and backends; the
#   scripts and scenes; the program's replays and bot; Box2D) calls one of the C library's;
# - and no source of it names one (std::sin, sinf, glm::angleAxis...): a call the compiler
#   folded at build time leaves no trace in the object file.
# Usage: tools/check-portable-math.sh BUILD_DIR; prints what it found and fails.
set -euo pipefail
build=$(cd "$1" && pwd)
cd "$(dirname "$0")/.."

functions='(sin|cos|tan|asin|acos|atan|atan2|sinh|cosh|tanh|exp|exp2|expm1|log|log2|log10|log1p|pow|cbrt|hypot|sincos)'
found=0

objects=$(find "$build/CMakeFiles" -name '*.o' -path '*.dir/*' |
  grep -E '/(engine|game_scripts|game_replays|game_app|box2d)\.dir/' |
  grep -vE '/engine/(render|audio|platform)/' || true)
if [ -z "$objects" ]; then
  echo "no object files of the simulation in $build" >&2
  exit 1
fi
calls=$(for object in $objects; do
  nm -u "$object" | grep -E " U $functions[fl]?$" | sed "s|^|${object#"$build"/}:|" || true
done)
if [ -n "$calls" ]; then
  echo "the simulation calls the C library's transcendental functions:"
  echo "$calls" | sed 's/^/  /'
  found=1
fi

named=$(grep -rnE --include='*.h' --include='*.cpp' \
  "\b(std::$functions|$functions""f|glm::(angleAxis|rotate|eulerAngles|slerp|$functions))\s*\(" \
  engine run hud menus state scenes app |
  grep -vE '^engine/(render|audio|platform)/|^app/web/|^engine/core/PortableMath|^engine/physics/Box2dMath' || true)
if [ -n "$named" ]; then
  echo "the simulation's sources name the C library's transcendental functions:"
  echo "$named" | sed 's/^/  /'
  found=1
fi

[ "$found" -eq 0 ] || exit 1
echo "the simulation's transcendental functions are all its own"
