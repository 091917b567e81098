#!/usr/bin/env bash
# The browser test as the test suite runs it: builds what changed of the browser build, then
# plays the page in headless Chromium (tools/web/check-game.py), in two tabs at once
# (check-two-tabs.py) and with the storage full (check-full-storage.py). Skipped (exit 77) where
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
failed=0
for check in check-game.py check-two-tabs.py check-full-storage.py; do
  tools/web/$check || failed=1
done
exit $failed
