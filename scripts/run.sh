#!/usr/bin/env bash
# Sets up this machine, builds the Windows program and starts it under Wine.
#   scripts/run.sh [arguments for lookwise.exe]        the window
#   scripts/run.sh cli [arguments for lookwise-cli]    the console program, e.g.
#       scripts/run.sh cli "needle" /F /From:Z:\\usr\\share\\doc\\
# With a display the window opens for you. Without one (a server, a container) a virtual display
# is started, the real window runs one search (the arguments given, or by default the copyright
# files under /usr/share/doc), and once it has ended a PNG of the window is written to
# build/run-window.png; the number of hits and the PNG's path are printed.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

program=lookwise
room=window
if [[ "${1:-}" == "cli" ]]; then
  program=lookwise-cli
  room=cli
  shift
fi

bash scripts/setup.sh
mkdir -p build
cmake -S . -B build/win64 -G Ninja --toolchain cmake/toolchain-mingw64.cmake -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  >build/win64.configure.log 2>&1 || { cat build/win64.configure.log; exit 1; }

# shellcheck source=scripts/wine-session.sh
source scripts/wine-session.sh

if [[ "$program" == lookwise ]] && { [[ -z "${DISPLAY:-}" ]] || ! timeout 5 xdpyinfo >/dev/null 2>&1; }; then
  cmake --build build/win64 --target lookwise lookwise-snapshot >&2
  unset DISPLAY
  if [[ $# -eq 0 ]]; then set -- copyright /F '/From:Z:\usr\share\doc\'; fi
  echo "No display: starting a virtual one and searching with the window for: $*" >&2
  wine_session_start "$root/build/win64" need-display
  png="$root/build/run-window.png"
  rm -f "$png"
  status=0
  /usr/lib/wine/wine64 build/win64/tests/app/window/lookwise-snapshot.exe "Z:${png//\//\\}" "$@" || status=$?
  wine_session_stop
  if [[ $status -eq 0 && -s "$png" ]]; then echo "Screenshot: $png"; fi
  exit $status
fi

cmake --build build/win64 --target "$program" >&2
wine_session_start "$root/build/win64"
status=0
/usr/lib/wine/wine64 "build/win64/src/app/$room/$program.exe" "$@" || status=$?
wine_session_stop
exit $status
