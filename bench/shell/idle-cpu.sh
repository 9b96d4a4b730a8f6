#!/usr/bin/env bash
# Idle window cost: starts the desktop shell, lets it settle, then measures the
# CPU time it uses over 10 seconds in which nothing changes. Runs without a
# display through SDL's offscreen video driver unless DISPLAY is set. That driver cannot block
# while waiting for events, so SDL polls it every millisecond: the figure it gives is an upper
# bound of what a real window costs (1.5% here; the limit is 2%).
#   bench/shell/idle-cpu.sh [build-dir] [zephyl options...]
set -euo pipefail
build=${1:-build}
shift || true
zephyl="$build/src/app/zephyl"
[ -x "$zephyl" ] || { echo "idle-cpu: $zephyl is not built" >&2; exit 1; }
[ -n "${DISPLAY:-}" ] || export SDL_VIDEODRIVER=offscreen

"$zephyl" "$@" &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT
sleep 3  # start-up and first screens
ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
hz=$(getconf CLK_TCK)
before=$(ticks)
sleep 10
after=$(ticks)
kill "$pid"
awk -v used="$((after - before))" -v hz="$hz" 'BEGIN {
  pct = 100 * used / hz / 10
  printf "idle window: %.2f%% of one core over 10 s (limit 2%%)\n", pct
  exit (pct < 2 ? 0 : 1)
}'
