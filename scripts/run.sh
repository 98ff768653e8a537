#!/usr/bin/env bash
# Sets up this machine, builds the Windows program and starts it under Wine.
#   scripts/run.sh [arguments for lookwise.exe]        the window (needs a display)
#   scripts/run.sh cli [arguments for lookwise-cli]    the console program, e.g.
#       scripts/run.sh cli "needle" /F /From:Z:\\usr\\share\\doc\\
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
cmake --build build/win64 --target "$program" >&2

if [[ "$program" == lookwise ]] && { [[ -z "${DISPLAY:-}" ]] || ! timeout 5 xdpyinfo >/dev/null 2>&1; }; then
  echo "Lookwise needs a display: no X display is available (DISPLAY='${DISPLAY:-}')." >&2
  echo "Start one, for example: xvfb-run -a scripts/run.sh" >&2
  exit 1
fi

# shellcheck source=scripts/wine-session.sh
source scripts/wine-session.sh
wine_session_start "$root/build/win64"
status=0
/usr/lib/wine/wine64 "build/win64/src/app/$room/$program.exe" "$@" || status=$?
wine_session_stop
exit $status
