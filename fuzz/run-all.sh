#!/bin/bash

# SPDX-FileCopyrightText: 2026 Orvessa
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs every fuzz target of a fuzz build in turn, SECONDS each, from its seeds (fuzz/seeds/NAME)
# and the corpus earlier runs left in the build (corpus/NAME). Exits 1 when a run found a fault
# (a crash, a sanitizer report, a leak, a run over 10 s or 2 GB) or a target has no seeds; the
# input that showed it is kept in the build's findings/NAME/.
# Usage: run-all.sh FUZZ_BUILD_DIR SECONDS
set -u
build=$1
seconds=$2
seeds_root=$(cd "$(dirname "$0")" && pwd)/seeds
shopt -s nullglob
targets=()
for file in "$build"/fuzz/fuzz_*; do
  [ -f "$file" ] && [ -x "$file" ] && targets+=("$file")
done
[ ${#targets[@]} -gt 0 ] || { echo "no fuzz targets in $build/fuzz: run make fuzz"; exit 1; }
failed=()
for target in "${targets[@]}"; do
  name=${target##*/fuzz_}
  seeds=$seeds_root/$name
  if [ ! -d "$seeds" ]; then
    echo "FAIL $name: no seeds in fuzz/seeds/$name"
    failed+=("$name")
    continue
  fi
  corpus=$build/corpus/$name
  findings=$build/findings/$name
  log=$build/fuzz-$name.log
  mkdir -p "$corpus" "$findings"
  echo "== $name, $seconds s"
  "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
            -artifact_prefix="$findings/" "$corpus" "$seeds" >"$log" 2>&1
  status=$?
  sed -n 's/^stat::\(number_of_executed_units\|average_exec_per_sec\|peak_rss_mb\): */   \1 /p' "$log"
  if [ $status -ne 0 ]; then
    failed+=("$name")
    grep -m 1 -E '^(==[0-9]+==ERROR|SUMMARY|.*deadly signal|ALARM|.*out-of-memory)' "$log"
    echo "FAIL $name (exit $status): the whole report is in $log, the input in $findings/."
    echo "   Reproduce it with: $target FILE. Once mended, keep the input as"
    echo "   fuzz/seeds/$name/regression-WHAT, so the seeds' test runs it from then on."
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzzing found faults in: ${failed[*]}"
  exit 1
fi
echo "fuzzing found nothing in ${#targets[@]} targets, $seconds s each"
