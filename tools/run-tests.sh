#!/usr/bin/env bash
# Builds and runs every test: the default build (unit tests, scenarios, a benchmark smoke run, the
# browser build in headless Chromium), the ASan+UBSan build and the ThreadSanitizer build of the
# code that crosses threads.
# One line per step; each step's output is in build/logs/.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/steps.sh
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
export SDL_AUDIODRIVER=dummy
# Cache hits across clones in other folders (CI builds a fresh clone on the same machine).
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1

run_preset() {
  local preset=$1 target=$2; shift 2
  step "$preset: configuring build/$preset" "$preset-configure" cmake --preset "$preset"
  step "$preset: building" "$preset-build" \
    cmake --build --preset "$preset" -j "$jobs" --target "$target"
  step "$preset: testing" "$preset-test" \
    ctest --test-dir "build/$preset" --output-on-failure -j "$jobs" "$@"
  grep -E "tests passed" "$logs_dir/$preset-test.log" | sed 's/^/    /' || true
  # A skipped test says why (the browser tests where emscripten or chromium cannot be installed).
  grep -h "^SKIP: " "build/$preset/Testing/Temporary/LastTest.log" 2>/dev/null | sort -u |
    sed 's/^/    /' || true
}

# A full run writes about 2 GB (three build trees and ccache's copies); say so up front rather than
# fail at a link.
free_mb=$(df -Pm build | awk 'NR == 2 {print $4}')
if [ -n "$free_mb" ] && [ "$free_mb" -lt 3000 ]; then
  echo "==> warning: only ${free_mb} MB free under build/; a full run needs about 2500 MB"
fi

run_preset default all
# The bot on every level is the slowest check, the window tour runs the GL driver and the browser
# build is the same code under emscripten; once, unsanitised, is enough for each.
# The kill test restarts the game 220 times; once, unsanitised, is enough for it too.
run_preset asan all -LE "levels|bench|screens|kill|web"
run_preset tsan thread_tests -L threads
echo "==> all tests passed; pictures of every screen in build/default/tests/screens/shots/," \
  "logs in $logs_dir/"
