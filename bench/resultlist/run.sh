#!/usr/bin/env bash
# The result list benchmark in one command: builds it in build/win64 (configured as
# scripts/test.sh does), runs it under Wine with a virtual display, prints its table.
#   bash bench/resultlist/run.sh [runs]      (runs: 3 by default; each figure is the best run)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
cd "$root"
if [[ ! -f build/win64/build.ninja ]]; then
  cmake -S . -B build/win64 -G Ninja --toolchain cmake/toolchain-mingw64.cmake -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build build/win64 --target bench_resultlist -j2 >/dev/null
# shellcheck source=scripts/wine-session.sh
source scripts/wine-session.sh
wine_session_start "$root/build/win64" need-display
trap wine_session_stop EXIT
nice -n 10 build/win64/wine-exec.sh build/win64/bench/resultlist/bench_resultlist.exe "${1:-3}" </dev/null
