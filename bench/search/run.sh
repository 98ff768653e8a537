#!/usr/bin/env bash
# Content-search throughput in one command: builds the native benchmark and the console program
# for Windows (Release, tests off), makes the corpus under out/search-corpus when it is missing,
# and prints two tables against GNU grep on the same files: the content test natively
# (ContentBench.cpp: decoding, one 25 MB file, 20,000 small files) and lookwise-cli under Wine
# (content_bench.py: the same files end to end, the Wine start subtracted). The matcher alone is
# measured by bench_engine_matcher (bench/engine/MatcherBench.cpp).
#   bash bench/search/run.sh [--repeat N]
# Needs `bash scripts/setup.sh tools` once. Build folders: $LW_BENCH_BUILD (default
# build-bench-native) and $LW_BENCH_BUILD_WIN (default build-bench-win64); an existing folder is
# built as it is configured. First run: several minutes (builds and corpus); later runs a few.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
cd "$root"
native="${LW_BENCH_BUILD:-build-bench-native}"
win="${LW_BENCH_BUILD_WIN:-build-bench-win64}"
corpus="$root/out/search-corpus"

if [[ ! -f "$native/CMakeCache.txt" ]]; then
  cmake -S . -B "$native" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLW_TESTS=OFF -DLW_BENCH=ON >/dev/null
fi
cmake --build "$native" --target bench_search_content >/dev/null
if [[ ! -f "$win/CMakeCache.txt" ]]; then
  cmake -S . -B "$win" -G Ninja --toolchain cmake/toolchain-mingw64.cmake -DCMAKE_BUILD_TYPE=Release \
    -DLW_TESTS=OFF >/dev/null
fi
cmake --build "$win" --target lookwise-cli >/dev/null
win="$(cd "$win" && pwd)"

if [[ ! -f "$corpus/big-latin1/corpus.txt" || ! -d "$corpus/empty" ]]; then
  echo "(making $corpus)"
  python3 bench/search/make_corpus.py "$corpus"
fi

echo "== natively"
"$native/bench/search/bench_search_content" "$corpus" "$@"
echo
echo "== lookwise-cli under Wine"
# shellcheck source=scripts/wine-session.sh
source scripts/wine-session.sh
wine_session_start "$win"
trap wine_session_stop EXIT
python3 bench/search/content_bench.py --cli "$win/wine-exec.sh" "$win/src/app/cli/lookwise-cli.exe" \
  --corpus "$corpus" "$@"
