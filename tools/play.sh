#!/usr/bin/env bash
# `make play`: packages, configure, build, then the game in a window.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${PRESET:-default}
tools/install-deps.sh
tools/build.sh "$preset"
game=build/$preset/parkade
echo "==> running $game (saved state in ${XDG_DATA_HOME:-$HOME/.local/share}/parkade)"
code=0
"$game" "$@" || code=$?
[ $code -eq 0 ] || echo "FAILED: running $game (exit code $code)" >&2
exit $code
