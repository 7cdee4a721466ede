#!/usr/bin/env bash
# Runs fuzz targets of a fuzz build for a set time each, at most FUZZ_JOBS at
# once. New inputs collect in <build>/fuzz-work/<target>/corpus (the sources'
# corpus is only read); findings land in <build>/fuzz-work/<target>/ as
# crash-*, timeout-*, oom-* or leak-* files. Exits non-zero on any finding.
#   run.sh BUILD_DIR SECONDS [TARGET...]
set -uo pipefail

build=$(cd "$1" && pwd)
seconds=$2
shift 2
here=$(cd "$(dirname "$0")" && pwd)
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(fuzz_json fuzz_project fuzz_library_index fuzz_user_index fuzz_obj fuzz_gltf fuzz_glb
           fuzz_seal fuzz_cloud_store fuzz_update_reply fuzz_roof fuzz_floor_trades fuzz_scene)
fi
jobs=${FUZZ_JOBS:-3}

run_one() {
  local t=$1 work=$build/fuzz-work/$1
  mkdir -p "$work/corpus"
  local dict=()
  [ -f "$here/$t.dict" ] && dict=(-dict="$here/$t.dict")
  QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0:allocator_may_return_null=1 \
    UBSAN_OPTIONS=print_stacktrace=1 \
    "$build/tests/fuzz/$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$work/" -print_final_stats=1 "${dict[@]}" \
    "$work/corpus" "$here/corpus/$t" >"$work/log.txt" 2>&1
  local rc=$?
  echo $rc >"$work/rc"
  local runs
  runs=$(grep -m1 '^stat::number_of_executed_units' "$work/log.txt" | awk '{print $2}')
  if [ $rc -eq 0 ]; then
    echo "$t: no finding in ${seconds} s (${runs:-?} runs)"
  else
    echo "$t: FINDING (exit $rc), see $work/log.txt:"
    grep -E 'ERROR|SUMMARY|fuzz finding|Test unit written' "$work/log.txt" | head -5
  fi
  return $rc
}

for t in "${targets[@]}"; do
  rm -f "$build/fuzz-work/$t/rc"
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n; done
  run_one "$t" &
done
wait
failed=0
for t in "${targets[@]}"; do
  [ "$(cat "$build/fuzz-work/$t/rc" 2>/dev/null)" = 0 ] || failed=1
done
exit $failed
