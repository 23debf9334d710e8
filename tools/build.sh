#!/usr/bin/env bash
# Configures and builds one preset (default: `default`), one line per step.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/steps.sh
preset=${1:-default}
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
step "configuring build/$preset" "$preset-configure" cmake --preset "$preset"
step "building build/$preset, a few minutes the first time" "$preset-build" \
  cmake --build --preset "$preset" -j "$jobs"
