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
# Exit 2 is the game refusing to start (no display, a bad file): it has said why in one line, so
# this is no build failure.
if [ $code -eq 2 ]; then
  echo "==> the game did not start (exit code 2): its reason is the line above" >&2
elif [ $code -ne 0 ]; then
  echo "FAILED: running $game (exit code $code)" >&2
fi
exit $code
