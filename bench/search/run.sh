#!/usr/bin/env bash
# Content-search throughput in one command: builds the console program for Windows (Release,
# tests off), makes the corpus under out/search-corpus when it is missing, and prints the table
# of lookwise-cli under Wine against GNU grep on the same files (see content_bench.py for the
# rows). The matcher alone is measured by bench_engine_matcher (bench/engine/MatcherBench.cpp).
#   bash bench/search/run.sh [--repeat N]
# Needs `bash scripts/setup.sh tools` once. Build folder: $LW_BENCH_BUILD_WIN (default
# build-bench-win64; an existing folder is built as it is configured). First run: several
# minutes (build and corpus); later runs a few minutes.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
cd "$root"
build="${LW_BENCH_BUILD_WIN:-build-bench-win64}"
corpus="$root/out/search-corpus"

# An existing build folder keeps its own configuration.
if [[ ! -f "$build/CMakeCache.txt" ]]; then
  cmake -S . -B "$build" -G Ninja --toolchain cmake/toolchain-mingw64.cmake -DCMAKE_BUILD_TYPE=Release \
    -DLW_TESTS=OFF >/dev/null
fi
cmake --build "$build" --target lookwise-cli >/dev/null
build="$(cd "$build" && pwd)"

if [[ ! -f "$corpus/big-latin1/corpus.txt" || ! -d "$corpus/empty" ]]; then
  echo "(making $corpus)"
  python3 bench/search/make_corpus.py "$corpus"
fi

# shellcheck source=scripts/wine-session.sh
source scripts/wine-session.sh
wine_session_start "$build"
trap wine_session_stop EXIT
python3 bench/search/content_bench.py --cli "$build/wine-exec.sh" "$build/src/app/cli/lookwise-cli.exe" \
  --corpus "$corpus" "$@"
