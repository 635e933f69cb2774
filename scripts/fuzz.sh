#!/usr/bin/env bash
# Builds the libFuzzer targets of the file readers with clang (build-fuzz/)
# and runs each for a while, at most three at a time:
#
#   bash scripts/fuzz.sh [seconds per target, default 600] [target ...]
#
# Targets: project vorn pes svg oxsf pack csv resource_index zip (all by
# default). Each starts from its seed corpus in tests/fuzz/corpus/<target>/
# and keeps what it learns in build-fuzz/corpus/<target>/. An input slower
# than 5 s, one needing more than 1 GB, or any sanitizer report stops that
# target; the input is left in build-fuzz/artifacts/<target>/ and should
# join tests/fuzz/corpus/<target>/ once the reader is fixed. The summary
# gives each target's time, executions and findings; the exit status is
# non-zero when any target found something.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
bash scripts/setup.sh --fuzz

seconds="${1:-600}"
shift || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(project vorn pes svg oxsf pack csv resource_index zip)
fi
parallel="${MARUVEL_FUZZ_JOBS:-3}"

export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1 CCACHE_SLOPPINESS=time_macros,include_file_mtime,include_file_ctime
build="$root/build-fuzz"
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DMARUVEL_FUZZ=ON -DMARUVEL_TESTS=OFF -DMARUVEL_BENCH=OFF >/dev/null
cmake --build "$build" -j "$parallel" --target "${targets[@]/#/fuzz_}"

run_one() {
  local target="$1" seconds="$2" build="$3" root="$4"
  # Failing inputs of an earlier run are kept aside (they belong in the corpus by now).
  if [ -d "$build/artifacts/$target" ] && [ -n "$(ls -A "$build/artifacts/$target")" ]; then
    mv "$build/artifacts/$target" "$build/artifacts/$target.$(date +%s)"
  fi
  mkdir -p "$build/corpus/$target" "$build/artifacts/$target"
  local start=$SECONDS
  # The program's command-line text goes to standard output: closed (fd mask 1).
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$build/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=1024 -close_fd_mask=1 \
    -print_final_stats=1 -artifact_prefix="$build/artifacts/$target/" \
    "$build/corpus/$target" "$root/tests/fuzz/corpus/$target" >"$build/fuzz_$target.log" 2>&1 || true
  echo "wall seconds: $((SECONDS - start))" >>"$build/fuzz_$target.log"
}
export -f run_one
printf '%s\n' "${targets[@]}" | xargs -P "$parallel" -I{} bash -c 'run_one "$@"' _ {} "$seconds" "$build" "$root"

found=0
printf '%-16s %8s %12s  %s\n' target seconds executions findings
for target in "${targets[@]}"; do
  log="$build/fuzz_$target.log"
  runs="$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | grep -o '[0-9]*$' || true)"
  time="$(grep -o 'wall seconds: [0-9]*' "$log" | grep -o '[0-9]*$' || true)"
  artifacts="$(find "$build/artifacts/$target" -type f | wc -l)"
  if grep -q 'ERROR: libFuzzer\|ERROR: AddressSanitizer\|runtime error:' "$log" || [ "$artifacts" -ne 0 ]; then
    found=1
    printf '%-16s %8s %12s  %s\n' "$target" "${time:-?}" "${runs:-?}" "see $log and $build/artifacts/$target/"
  else
    printf '%-16s %8s %12s  %s\n' "$target" "${time:-?}" "${runs:-?}" none
  fi
done
exit "$found"
