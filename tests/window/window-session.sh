#!/usr/bin/env bash
# What the window tests share, sourced by each with its arguments: a fresh FOLDER, Xvfb, the app
# in a window of its own as a user of its own, and the helpers that capture the window, check its
# pixels at places the stored views give and wait for the screens the app opens.
#
#   . window-session.sh ZEPHYL SETTINGS FOLDER WxH [RESIZED_WxH]

zephyl=$1
settings=$2
folder=$3
size=$4
resized=${5:-}

fail() {
  echo "window test ($size): $*" >&2
  exit 1
}

for tool in Xvfb xdotool import convert compare xprop curl; do
  command -v "$tool" >/dev/null 2>&1 ||
    fail "'$tool' is not installed (scripts/install-deps installs xvfb, xdotool, imagemagick and x11-utils)"
done

# Captures and the app's files are the user's alone, as the app's own data is.
umask 077
rm -rf "$folder"
mkdir -p "$folder/shots" "$folder/opened" "$folder/data"
shots=$folder/shots

xvfb_pid=
app_pid=
stop() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null && wait "$app_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  return 0
}
trap stop EXIT

# Xvfb picks a free display itself and writes its number; the screen leaves room for a resize.
# Its keys do not repeat: on a busy machine xdotool may be held up between a key's press and its
# release for longer than the repeat delay, and a repeated Tab would move the focus twice.
Xvfb -displayfd 3 -screen 0 2000x2000x24 -nolisten tcp -ardelay 600000 3>"$folder/display" \
  >"$folder/xvfb.log" 2>&1 </dev/null &
xvfb_pid=$!
for _ in $(seq 1 100); do
  [ -s "$folder/display" ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb stopped at start: $(tail -1 "$folder/xvfb.log")"
  sleep 0.05
done
[ -s "$folder/display" ] || fail "Xvfb named no display within 5 seconds"
DISPLAY=":$(cat "$folder/display")"
export DISPLAY

# A number of its own (139 0, the width in 3 digits, the height in 4) makes it a user of its own,
# whom no flow against the same server signs in as.
number=$(printf '1390%03d%04d' "${size%x*}" "${size#*x}")
"$zephyl" --settings "$settings" --data-dir "$folder/data" --device-id "window.$size" \
  --sim-number "$number" --window "$size" --screenshot-dir "$folder/opened" \
  >"$folder/app.log" 2>&1 </dev/null &
app_pid=$!
window=$(timeout 20 xdotool search --sync --name Zephyl | head -1) ||
  fail "no window named Zephyl within 20 seconds; see $folder/app.log"

width=${size%x*}
height=${size#*x}

# Where an element is in the window. The app scales the 1080 × 1920 reference canvas by
# min(W/1080, H/1920) ("Expand") and lays a page out by anchors in a column 1080 units wide,
# centred, and as high as the window, so a point is given as the stored views give it: anchor
# (AX, AY) of the page (0..1 from the bottom-left) plus an offset (DX, DY) in reference units,
# y upwards. Prints window pixels from the top-left.
point() {
  awk -v w="$width" -v h="$height" -v ax="$1" -v ay="$2" -v dx="$3" -v dy="$4" 'BEGIN {
    s = w / 1080; if (h / 1920 < s) s = h / 1920
    printf "%d %d\n", w / 2 + (ax - 0.5) * 1080 * s + dx * s, (1 - ay) * h - dy * s }'
}

# The app is still running; otherwise the test ends with its exit status.
running() {
  kill -0 "$app_pid" 2>/dev/null && return 0
  local status=0
  wait "$app_pid" || status=$?
  app_pid=
  fail "the app ended with status $status before '$1' (see $folder/app.log)"
}

step=0
capture() {
  running "$1"
  step=$((step + 1))
  printf -v last '%s/%02d-%s.png' "$shots" "$step" "$1"
  timeout 10 import -window "$window" "$last" || fail "cannot capture the window for $1"
}

# How many pixels of the rectangle X Y W H (window pixels) of IMAGE differ from the colour
# R,G,B by more than 12 in a channel.
mismatches() {
  convert "$1" -crop "$4x$5+$2+$3" +repage -depth 8 txt:- |
    awk -v r="$6" -v g="$7" -v b="$8" -F'[(),]+' '
      function off(a, e) { return a > e + 12 || a < e - 12 }
      NR > 1 { if (off($3, r) || off($4, g) || off($5, b)) n++ } END { print n + 0 }'
}

# Checks that hold for the screen in front, as "NAME AX AY DX DY R,G,B [WIDTH]": a row of WIDTH
# reference units (one point without) centred on the point shows the colour. The name of the
# first that does not hold is left in `unmet`.
shows() {
  local image=$1 check x y r g b span
  shift
  for check in "$@"; do
    read -r unmet ax ay dx dy colour span <<<"$check"
    IFS=, read -r r g b <<<"$colour"
    read -r x y <<<"$(point "$ax" "$ay" "$dx" "$dy")"
    span=${span:-0}
    local pixels
    pixels=$(awk -v w="$width" -v h="$height" -v u="$span" 'BEGIN {
      s = w / 1080; if (h / 1920 < s) s = h / 1920; p = int(u * s); print p < 1 ? 1 : p }')
    [ "$(mismatches "$image" $((x - pixels / 2)) "$y" "$pixels" 1 "$r" "$g" "$b")" = 0 ] ||
      return 1
  done
}

# Captures until the checks hold (15 s at most); the last capture stays, named after the step.
reach() {
  local name=$1
  shift
  for _ in $(seq 1 60); do
    capture "$name"
    shows "$last" "$@" && return 0
    rm -f "$last"
    step=$((step - 1))
    sleep 0.25
  done
  capture "$name-not-reached"
  fail "did not reach '$name': '$unmet' does not show as expected (the window is in $last)"
}

# Waits until the app has opened screen NAME COUNT (1) times, as its own pictures of opened
# screens count.
opened() {
  local files
  for _ in $(seq 1 150); do
    running "$1"
    files=("$folder"/opened/*-"$1".png)
    [ -e "${files[0]}" ] && [ "${#files[@]}" -ge "${2:-1}" ] && return 0
    sleep 0.1
  done
  capture "$1-not-opened"
  fail "the app did not open $1 (the window is in $last; see $folder/app.log)"
}

key() {
  running "the key $1"
  xdotool key --window "$window" "$1"
}

click() {
  running "a click"
  read -r x y <<<"$(point "$@")"
  xdotool mousemove --window "$window" "$x" "$y" click 1
}

# The capture has the window's size and is no empty picture.
filled() {
  local w h k
  read -r w h k <<<"$(convert "$1" -format '%w %h %k' info:)"
  [ "${w}x$h" = "${width}x$height" ] ||
    fail "capture $1 is ${w}x$h, not the window's ${width}x$height"
  [ "$k" -ge 50 ] || fail "capture $1 shows only $k colours: an empty window"
}

# Colours of the theme (assets/theme.json) and of what lies under a 50% black scrim.
accent=100,106,254
page=246,246,251
glow=233,234,255
white=255,255,255
dark=31,32,51
scrim=123,123,125
enable=120,106,254

# The window's corners (4 pixels in) show the colours top-left, top-right, bottom-left and
# bottom-right: a page's backdrop reaches them at any window shape.
corners() {
  local image=$1 r g b x y colour
  shift
  for corner in "4 4 $1" "$((width - 5)) 4 $2" "4 $((height - 5)) $3" "$((width - 5)) $((height - 5)) $4"; do
    read -r x y colour <<<"$corner"
    IFS=, read -r r g b <<<"$colour"
    [ "$(mismatches "$image" "$x" "$y" 1 1 "$r" "$g" "$b")" = 0 ] || return 1
  done
}

# Waits (10 s at most) until the one-key sign-in kept the user's number: the app mirrors it to the
# simulated host (only the presence of the number is read).
kept_number() {
  for _ in $(seq 1 100); do
    grep -q '"DATAKEY_PHONENUMBER":"'"$number"'"' "$folder/data/simulated-host.json" && return 0
    sleep 0.1
  done
  fail "the one-key sign-in did not keep the number (see $folder/app.log)"
}
