# Sourced by the test and run scripts: a headless Wine session for one build folder.
#   wine_session_start <build-dir> [need-display]   exports WINEPREFIX etc., starts Xvfb when
#                                                   asked and no display is set, keeps one
#                                                   wineserver running
#   wine_session_stop                               stops what wine_session_start started

wine_session_start() {
  local build="$1" need_display="${2:-}"
  export WINEPREFIX="$build/wineprefix"
  export WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
  export WINEARCH=win64
  LW_XVFB_PID=""
  if [[ -n "$need_display" && -z "${DISPLAY:-}" ]]; then
    local n
    for n in $(seq 90 120); do
      if [[ ! -e /tmp/.X11-unix/X$n && ! -e /tmp/.X$n-lock ]]; then break; fi
    done
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    LW_XVFB_PID=$!
    export DISPLAY=":$n"
    for _ in $(seq 1 50); do
      [[ -e /tmp/.X11-unix/X$n ]] && break
      sleep 0.1
    done
  fi
  wineserver -p >/dev/null 2>&1 || true
  if [[ ! -f "$WINEPREFIX/system.reg" ]]; then
    echo "wine: creating the prefix in $WINEPREFIX (first run only)"
    # Alone: a program started while the prefix is being made does not outlive the making.
    /usr/lib/wine/wine64 wineboot -i </dev/null >/dev/null 2>&1 || true
  fi
  # Wine ends its own services (services.exe, explorer, winedevice) a few seconds after the last
  # program of the prefix ends, and the next program that needs one starts it again, handing it
  # its own output pipe: ctest then waits for that pipe until the test times out. A program kept
  # running for the whole session keeps them alive, started below by wineboot with no pipe of
  # ours: cmd.exe reading a fifo it holds open at both ends, so its input never ends and
  # no process of ours holds anything of it; wineserver -k ends it with the rest.
  LW_KEEPER_FIFO="$(mktemp -u /tmp/lw-wine-keeper-XXXXXX)"
  mkfifo "$LW_KEEPER_FIFO"
  /usr/lib/wine/wine64 cmd.exe /q <>"$LW_KEEPER_FIFO" >/dev/null 2>&1 &
  /usr/lib/wine/wine64 wineboot -i </dev/null >/dev/null 2>&1 || true
  # The desktop (explorer.exe /desktop) comes up with the first program that makes a window, and
  # with the keeper it stays: let a program of ours make it, not a test holding ctest's pipe.
  /usr/lib/wine/wine64 rundll32.exe user32.dll,GetDesktopWindow </dev/null >/dev/null 2>&1 || true
  wine_prefix_fonts
}

# Wine has no "Segoe UI", the window's font on Windows: map it to Noto Sans (fonts-noto-core) and
# link Chinese, Japanese and Korean glyphs to WenQuanYi Micro Hei (fonts-wqy-microhei), as Windows
# links its own CJK fonts to Segoe UI. Done once per prefix. (REGEDIT4 files are in the ANSI code
# page: a hex(7) value is one byte per character there.)
wine_prefix_fonts() {
  if grep -q '"Segoe UI"="Noto Sans"' "$WINEPREFIX/user.reg" 2>/dev/null &&
    grep -q '"Segoe UI"=str(7):"wqy-microhei.ttc,' "$WINEPREFIX/system.reg" 2>/dev/null; then return; fi
  local reg=/tmp/lw-fonts-$$.reg
  cat >"$reg" <<'EOF'
REGEDIT4

[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]
"Segoe UI"="Noto Sans"
"Segoe UI Semibold"="Noto Sans"

[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink]
"Noto Sans"=hex(7):77,71,79,2d,6d,69,63,72,6f,68,65,69,2e,74,74,63,2c,57,65,6e,51,75,61,6e,59,69,20,4d,69,63,72,6f,20,48,65,69,00,00
"Segoe UI"=hex(7):77,71,79,2d,6d,69,63,72,6f,68,65,69,2e,74,74,63,2c,57,65,6e,51,75,61,6e,59,69,20,4d,69,63,72,6f,20,48,65,69,00,00
EOF
  /usr/lib/wine/wine64 regedit /S "$reg" </dev/null >/dev/null 2>&1 || true
  rm -f "$reg"
}

wine_session_stop() {
  wineserver -k >/dev/null 2>&1 || true
  if [[ -n "${LW_KEEPER_FIFO:-}" ]]; then
    rm -f "$LW_KEEPER_FIFO"
    unset LW_KEEPER_FIFO
  fi
  if [[ -n "${LW_XVFB_PID:-}" ]]; then
    kill "$LW_XVFB_PID" >/dev/null 2>&1 || true
    wait "$LW_XVFB_PID" 2>/dev/null || true
    unset DISPLAY
  fi
}
