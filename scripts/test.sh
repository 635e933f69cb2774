#!/usr/bin/env bash
# Set-up, test build (AddressSanitizer + UndefinedBehaviorSanitizer), every test.
# -g1 keeps file and line numbers in the sanitizers' reports at a fraction
# of the full debug information's compile and link time.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
bash scripts/setup.sh

# A fresh clone lives in a new folder each time: make ccache see paths
# relative to the checkout so earlier builds still hit.
export CCACHE_BASEDIR="$root"
export CCACHE_NOHASHDIR=1
export CCACHE_SLOPPINESS=time_macros,include_file_mtime,include_file_ctime

jobs="$(nproc)"
build="${MARUVEL_TEST_BUILD:-$root/build-test}"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" \
  -DMARUVEL_SANITIZE=ON -DMARUVEL_TESTS=ON -DMARUVEL_BENCH=ON
cmake --build "$build" -j "$jobs"
cd "$build"
ctest --output-on-failure -j "$jobs" --timeout 600 "$@"
