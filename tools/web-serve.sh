#!/usr/bin/env bash
# Serves the browser build on this machine only (127.0.0.1) and prints the address to open:
# compressed copies with their headers, the types and cache control the page needs
# (tools/web_server.py). To play on a phone, forward the port (e.g. `ssh -L` or
# `adb reverse tcp:8080 tcp:8080`) rather than opening it to the network.
set -euo pipefail
cd "$(dirname "$0")/.."
port=${PORT:-8080}
[ -f build/web/parkade.wasm ] || tools/web-build.sh
exec python3 tools/web_server.py --port "$port" build/web
