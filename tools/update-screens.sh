#!/usr/bin/env bash
# Copies the screen tour's pictures of the README into docs/screens/. Run the tour first:
#   ctest --test-dir build/default -L screens
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
shots=${1:-$root/build/default/tests/screens/shots}
mkdir -p "$root/docs/screens"
while read -r from to; do
  [ -f "$shots/$from" ] || { echo "update-screens: $shots/$from missing; run the screen tour" >&2; exit 1; }
  cp "$shots/$from" "$root/docs/screens/$to"
done <<'LIST'
menu.png menu.png
level_select.png level_select.png
garage.png garage.png
level1.png level_start.png
level1_driving.png driving.png
win_parked.png win.png
rooftop_parked.png rooftop.png
parked_cars.png parked_cars.png
settings.png settings.png
LIST
echo "update-screens: docs/screens/ updated from $shots"
