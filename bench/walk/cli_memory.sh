#!/usr/bin/env bash
# Peak resident memory (VmHWM) of lookwise-cli.exe under Wine during a name search with tens of
# thousands of hits, next to the hits and the time it reports.
#   bash bench/walk/cli_memory.sh [build-dir] [tree] [terms]
# Defaults: build/win64, Z:\usr\ (the machine's /usr), "include|locale|perl" (about 43,000 hits).
set -u
build="${1:-build/win64}"
tree="${2:-Z:\\usr\\}"
terms="${3:-include|locale|perl}"
out="$(mktemp)"
err="$(mktemp)"
"$build/wine-exec.sh" "$build/src/app/cli/lookwise-cli.exe" "$terms" /FD "/From:$tree" /Depth:99 /max:49999 \
  /timeout:3600 >"$out" 2>"$err" &
pid=$!
peak=0
# The wine process keeps the shell's process id; its high-water mark only grows, so the last
# reading before it ends is the peak.
while [[ -e /proc/$pid ]]; do
  v=$(awk '/^VmHWM:/ {print $2}' "/proc/$pid/status" 2>/dev/null)
  [[ -n "$v" && "$v" -gt "$peak" ]] && peak=$v
  sleep 0.05
done
wait "$pid"
status=$?
printf 'peak %.1f MB, %s lines written, exit %s | %s\n' "$(echo "$peak / 1024" | bc -l)" "$(wc -l <"$out")" \
  "$status" "$(cat "$err")"
rm -f "$out" "$err"
