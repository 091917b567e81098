#!/usr/bin/env bash
# The browser test as the test suite runs it: builds what changed of the browser build, then
# plays the page in headless Chromium (tools/web/check-game.py). Skipped (exit 77) where
# emscripten or Chromium is missing: ./web.sh or tools/setup.sh --web installs them.
set -euo pipefail
cd "$(dirname "$0")/../.."
for tool in emcmake chromium; do
  if ! command -v "$tool" >/dev/null; then
    echo "skipped: no $tool here (./web.sh installs it)"
    exit 77
  fi
done
tools/web/build.sh
exec tools/web/check-game.py
