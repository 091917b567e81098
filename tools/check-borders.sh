#!/usr/bin/env bash
# Checks the borders between the layers, which the compiler alone cannot hold (Box2D and SDL
# live on the system's include path):
# - the engine includes nothing of the game, the program, the tests or the tools;
# - the engine outside its SDL backend includes no SDL;
# - the game's scripts and scenes include neither Box2D nor SDL: they reach both through the
#   engine only;
# - nor the engine's backend-facing headers (how backends feed input, the frame loop, the world
#   and physics world the loop runs, the platform layer): scripts see the scripting interface;
# - and no engine header that a script or scene includes names a Box2D or SDL type, through
#   any header it includes in turn (checked on the preprocessed headers).
# Usage: tools/check-borders.sh [SOURCE_DIR]; prints each include across a border and fails.
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

include='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]'
crossings=0

# Prints the includes in FOLDERS (files under EXCEPT left out) that match WHAT, under MESSAGE.
check() {
  local message=$1 what=$2 except=$3
  shift 3
  local found
  found=$({ grep -rnE --include='*.h' --include='*.cpp' "$include$what" "$@" || true; } |
    { if [ -n "$except" ]; then grep -v "^$except" || true; else cat; fi; })
  if [ -n "$found" ]; then
    echo "$message:"
    echo "$found" | sed 's/^/  /'
    crossings=$((crossings + 1))
  fi
}

check "the engine includes the game" '(state|run|hud|menus|scenes|app|tests|bench|fuzz)/' "" engine
check "the engine outside its SDL backend includes SDL" '(SDL|SDL2/)' "engine/platform/sdl/" engine
check "a script or scene includes Box2D or SDL" '(box2d/|SDL|SDL2/)' "" state run hud menus scenes
check "a script or scene includes a backend-facing engine header" \
  'engine/(platform/|input/InputFeed\.h|core/(Engine|World|FrameClock)\.h|physics/PhysicsWorld\.h)' \
  "" state run hud menus scenes

# Every engine header the scripts and scenes include, preprocessed together.
script_headers=$(grep -rhoE --include='*.h' --include='*.cpp' '#include "engine/[^"]+"' \
  state run hud menus scenes | sort -u)
found=$(echo "$script_headers" | "${CXX:-c++}" -std=c++20 -E -P -x c++ -I . - |
  grep -nE '\b(b2[A-Z][A-Za-z0-9_]*|SDL_[A-Za-z0-9_]+|Mix_[A-Za-z0-9_]+|TTF_[A-Za-z0-9_]+)\b' || true)
if [ -n "$found" ]; then
  echo "an engine header that scripts see names a Box2D or SDL type:"
  echo "$found" | sed 's/^/  /'
  crossings=$((crossings + 1))
fi

if [ "$crossings" -gt 0 ]; then
  echo "$crossings border(s) crossed" >&2
  exit 1
fi
echo "borders held"
