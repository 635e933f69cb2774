#!/usr/bin/env bash
# Set-up, optimised build, then the editor in a window with the given
# arguments (without a desktop session it runs under xvfb-run).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
bash scripts/setup.sh
export CCACHE_BASEDIR="$root"
export CCACHE_NOHASHDIR=1
build="$root/build"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2" \
  -DMARUVEL_SANITIZE=OFF -DMARUVEL_TESTS=OFF -DMARUVEL_BENCH=OFF
cmake --build "$build" -j "$(nproc)"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x800x24" "$build/maruvel" "$@"
fi
exec "$build/maruvel" "$@"
