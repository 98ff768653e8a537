#!/usr/bin/env bash
# DOC text against antiword: makes the corpus (once), builds bench_doc and prints the table of
# recall per file and overall, and files per second of both with their ratio.
#   bash bench/doc/run.sh [build-dir] [corpus-dir] [--repeat N]
# Defaults: build-doc-native, <build-dir>/doc-corpus.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
cd "$root"
build="${1:-build-doc-native}"
corpus="${2:-$build/doc-corpus}"
shift $(( $# > 2 ? 2 : $# )) || true
if [[ ! -f "$build/build.ninja" ]]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" --target bench_doc >/dev/null
if ! ls "$corpus"/*.doc >/dev/null 2>&1; then
  python3 bench/doc/make_corpus.py "$corpus" >/dev/null
fi
"$build/bench/doc/bench_doc" "$corpus" "$@"
