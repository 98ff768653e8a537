#!/usr/bin/env bash
# The whole recall-and-speed table of content extraction in one command: builds the native
# benchmarks (Release, tests off), makes each corpus under out/ when it is missing, and prints
# DOCX/ODT/EPUB against docx2txt, odt2txt and unzip + w3m, then PDF against pdftotext and DOC
# against antiword (when those benchmarks are in the tree).
#   bash bench/extract/run.sh [--repeat N]
# Build folder: $LW_BENCH_BUILD (default build-bench-native). First run: a few minutes
# (LibreOffice makes the corpora); later runs under a minute.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
cd "$root"
build="${LW_BENCH_BUILD:-build-bench-native}"
out="$root/out"
mkdir -p "$out"

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLW_TESTS=OFF -DLW_BENCH=ON >/dev/null
have_target() { cmake --build "$build" --target help 2>/dev/null | grep -q "^$1:"; }
targets=(bench_extract)
have_target bench_pdf_recall && targets+=(bench_pdf_recall)
have_target bench_doc && targets+=(bench_doc)
cmake --build "$build" --target "${targets[@]}" >/dev/null

corpus() {  # corpus <dir> <maker> <ext>: makes it once, and again whenever the maker changes
  local stamp="$1/.made-by-$(basename "$2" .py)-$(md5sum <"$2" | cut -c1-12)"
  if ! ls "$1"/*."$3" >/dev/null 2>&1 || [[ ! -f "$stamp" ]]; then
    echo "(making $1)"
    rm -rf "$1"
    python3 "$2" "$1" >/dev/null
    touch "$stamp"
  fi
}

echo "== DOCX, ODT, EPUB"
corpus "$out/extract-corpus" bench/extract/make_corpus.py docx
"$build/bench/extract/bench_extract" "$out/extract-corpus" "$@"

if [[ " ${targets[*]} " == *" bench_pdf_recall "* ]]; then
  echo
  echo "== PDF"
  corpus "$out/pdf-corpus" bench/pdf/make_corpus.py pdf
  "$build/bench/pdf/bench_pdf_recall" "$out/pdf-corpus" "$@"
fi
if [[ " ${targets[*]} " == *" bench_doc "* ]]; then
  echo
  echo "== DOC"
  corpus "$out/doc-corpus" bench/doc/make_corpus.py doc
  "$build/bench/doc/bench_doc" "$out/doc-corpus" "$@"
fi
