#!/usr/bin/env bash
# Sets up what is missing, builds and starts the game in a window. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")"
tools/setup.sh --game
exec build/rocket-run "$@"
