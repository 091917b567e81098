#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Fetches the Debian source package of the Box2D that the game builds (cmake/Box2D.cmake) into
# build-deps/box2d/, once: apt-get source checks it against the signed archive and applies
# Debian's patches. Needs deb-src entries and dpkg-dev, which tools/setup.sh provides. Every
# build of the game compiles this one version with the game's flags, so that a run plays alike
# everywhere; a new version changes runs, so it comes with a new simulation version.
set -euo pipefail
cd "$(dirname "$0")/.."

version=2.4.1-3
folder=build-deps/box2d
[ "$(cat "$folder/.debian-version" 2>/dev/null)" = "$version" ] && exit 0

rm -rf "$folder" build-deps/box2d.part
mkdir -p build-deps/box2d.part
(cd build-deps/box2d.part && apt-get source -qq "box2d=$version" >/dev/null)
mv build-deps/box2d.part/box2d-*/ "$folder"
rm -rf build-deps/box2d.part
echo "$version" >"$folder/.debian-version"
echo "Box2D $version: its source is in $folder"
