#!/usr/bin/env bash
# Builds the browser version into build/web (parkade.html, .js, .wasm, .data): the libraries
# first when the cache lacks them (tools/web-deps.sh), then the web preset.
# Exit 77 (a skip for the test suite) when emscripten or chromium cannot be installed.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
if ! deps_log=$(tools/web-deps.sh 2>&1); then
  echo "$deps_log" | tail -n 20
  if ! command -v emcc >/dev/null || ! command -v chromium >/dev/null; then
    echo "SKIP: emscripten or chromium could not be installed; no browser build"
    exit 77
  fi
  exit 1
fi
export NODE_PATH=/usr/share/nodejs
cmake --preset web >/dev/null
cmake --build --preset web -j "$jobs"
ls -l build/web/parkade.html build/web/parkade.js build/web/parkade.wasm build/web/parkade.data |
  awk '{ printf "%-24s %9d bytes\n", $9, $5 }'
