#!/usr/bin/env bash
# Sets up what the browser build needs, builds the game's page into build-web/ and serves it on
# this machine only (http://127.0.0.1:PORT/, PORT 8080 unless WEB_PORT says otherwise).
# With --test, plays the page in headless Chromium instead (tools/web/check.sh, the test suite's
# browser test).
set -euo pipefail
cd "$(dirname "$0")"
case "${1:-}" in
  "" | --test) ;;
  *)
    echo "Usage: ./web.sh [--test]" >&2
    exit 2
    ;;
esac
tools/setup.sh --web
if [ "${1:-}" = --test ]; then exec tools/web/check.sh; fi
tools/web/build.sh
port=${WEB_PORT:-8080}
echo "the game: http://127.0.0.1:$port/"
exec python3 -m http.server --bind 127.0.0.1 --directory build-web "$port"
