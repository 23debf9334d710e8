#!/usr/bin/env bash
# Builds the Debian package into build/package/packages/ (the `package` preset: /usr/games/parkade,
# the data in /usr/share/games/parkade) and prints its name.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
cmake --preset package >/dev/null
cmake --build --preset package -j "$jobs"
rm -f build/package/packages/*.deb
(cd build/package && cpack -G DEB)
ls build/package/packages/*.deb
