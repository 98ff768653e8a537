#!/usr/bin/env bash
# Remakes src/platform/NaturalOrderData.cpp: builds the probe with mingw and runs it under Wine,
# whose logical string comparison answers as the Windows one does for single characters.
#   bash tools/natural-order/make-natural-order.sh
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
x86_64-w64-mingw32-g++-posix -O1 -static "$root/tools/natural-order/NaturalOrderProbe_win.cpp" \
  -o "$work/probe.exe" -lshlwapi
export LC_ALL=C.UTF-8 WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" WINEARCH=win64
/usr/lib/wine/wine64 "$work/probe.exe" </dev/null | tr -d '\r' >"$work/data.cpp"
wineserver -k >/dev/null 2>&1 || true
mv "$work/data.cpp" "$root/src/platform/NaturalOrderData.cpp"
echo "wrote src/platform/NaturalOrderData.cpp"
