#!/usr/bin/env bash
# Fuzzes every reader of outside data for a set time each (libFuzzer, clang, ASan + UBSan):
#   tools/fuzz.sh [SECONDS_PER_TARGET]      (default 60; make fuzz FUZZ_SECONDS=N)
# New interesting inputs go to build/fuzz/corpus/<target>; a crash input is written to
# tests/fuzz/crashes/<target>/, where the test suite replays it from then on: commit it with the fix.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 3 ] && jobs=3
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
echo "== fuzz: configure and build (clang)"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs" --target fuzz_targets
status=0
for target in level_file config scenario saved_state; do
  work="build/fuzz/corpus/$target"
  mkdir -p "$work" "tests/fuzz/crashes/$target"
  echo "== fuzz: $target for ${seconds}s"
  if ! "build/fuzz/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -max_len=8192 \
      -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="tests/fuzz/crashes/$target/" \
      "$work" "tests/fuzz/corpus/$target" 2>"build/fuzz/$target.log"; then
    echo "   FOUND A FAULT: see build/fuzz/$target.log and tests/fuzz/crashes/$target/"
    status=1
  fi
  grep -E "stat::number_of_executed_units|stat::new_units_added" "build/fuzz/$target.log" |
    sed 's/^/   /' || true
done
exit $status
