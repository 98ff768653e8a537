#!/usr/bin/env bash
# Sets up this machine, builds both targets and runs every test: natively, then the Windows
# build under Wine. The last line reads "N passed, N failed".
#   scripts/test.sh [--sanitize]   --sanitize also runs the native tests under ASan/UBSan
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

sanitize=""
[[ "${1:-}" == "--sanitize" ]] && sanitize=1

bash scripts/setup.sh || { echo "setup failed"; echo "0 passed, 1 failed"; exit 1; }

jobs=$(nproc)
passed=0
failed=0

# Adds the counts of one ctest run (its summary line) to the totals.
count() {
  local log="$1" total fails
  local line
  line=$(grep -E 'tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -1)
  if [[ -z "$line" ]]; then
    failed=$((failed + 1))  # the run itself broke
    return
  fi
  fails=$(sed -E 's/.* ([0-9]+) tests? failed out of ([0-9]+).*/\1/' <<<"$line")
  total=$(sed -E 's/.* ([0-9]+) tests? failed out of ([0-9]+).*/\2/' <<<"$line")
  passed=$((passed + total - fails))
  failed=$((failed + fails))
}

build() {  # build <dir> <cmake args...>
  local dir="$1"
  shift
  cmake -S . -B "$dir" -G Ninja "$@" >"$dir.configure.log" 2>&1 || { cat "$dir.configure.log"; return 1; }
  cmake --build "$dir" -j "$jobs"
}

mkdir -p build
logs="$root/build/logs"
mkdir -p "$logs"

echo "== native build"
if build build/native -DCMAKE_BUILD_TYPE=RelWithDebInfo; then
  echo "== native tests"
  (cd build/native && ctest -j "$jobs" --output-on-failure --no-tests=error) 2>&1 | tee "$logs/native.log"
  count "$logs/native.log"
else
  echo "native build failed"
  failed=$((failed + 1))
fi

if [[ -n "$sanitize" ]]; then
  echo "== native build with AddressSanitizer and UBSan"
  if build build/asan -DCMAKE_BUILD_TYPE=Debug -DLW_SANITIZE=ON -DLW_BENCH=OFF; then
    (cd build/asan && ASAN_OPTIONS=detect_leaks=1 ctest -j "$jobs" --output-on-failure --no-tests=error) 2>&1 |
      tee "$logs/asan.log"
    count "$logs/asan.log"
  else
    echo "sanitizer build failed"
    failed=$((failed + 1))
  fi
fi

echo "== Windows build"
if build build/win64 --toolchain cmake/toolchain-mingw64.cmake -DCMAKE_BUILD_TYPE=RelWithDebInfo; then
  # shellcheck source=scripts/wine-session.sh
  source scripts/wine-session.sh
  wine_session_start "$root/build/win64" need-display
  echo "== Windows tests under Wine"
  (cd build/win64 && ctest -j 2 --output-on-failure --no-tests=error) 2>&1 | tee "$logs/win64.log"
  count "$logs/win64.log"
  wine_session_stop
else
  echo "Windows build failed"
  failed=$((failed + 1))
fi

echo "$passed passed, $failed failed"
[[ $failed -eq 0 ]]
