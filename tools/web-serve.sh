#!/usr/bin/env bash
# Serves the browser build on this machine only (127.0.0.1) and prints the address to open.
# To play on a phone, forward the port (e.g. `ssh -L` or `adb reverse tcp:8080 tcp:8080`) rather
# than opening it to the network.
set -euo pipefail
cd "$(dirname "$0")/.."
port=${PORT:-8080}
[ -f build/web/parkade.wasm ] || tools/web-build.sh
echo "Parkade in the browser: http://127.0.0.1:$port/parkade.html"
echo "  play-testing: http://127.0.0.1:$port/parkade.html?level=3&autopilot"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build/web
