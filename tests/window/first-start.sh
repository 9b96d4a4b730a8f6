#!/usr/bin/env bash
# The real window on a virtual X server, driven with X input events as a new user's mouse and
# keyboard would: consent, the keyboard activation (closed), the profile questionnaire, the
# one-key sign-in and the shop offered after it (a payment, then closed), the home page, the
# trial's guided tour left on its second step and by the back key, the questionnaire from a
# profile card left by its close, the report box with a long reason, a dialog and the screens
# under it left by the back key, and the home page in a wide and in the smallest window.
#
#   first-start.sh ZEPHYL SETTINGS FOLDER WxH [RESIZED_WxH]
#
# FOLDER is made afresh: shots/ holds a capture of the window at each step, opened/ the app's own
# picture of every screen as it opens, data/ the app's data folder, app.log its output (with the
# engine's log). With RESIZED_WxH the window is resized on the home page, which must then fill it.
#
# The test watches only what a user's eyes and the app's ordinary outputs show: the pictures the
# app writes as screens open (--screenshot-dir), what it mirrors to the simulated host
# (simulated-host.json; only the presence of a key is read, never a value's text beyond the
# number), and pixels of the window at places computed from the stored views.
set -euo pipefail
. "$(dirname "$0")/window-session.sh" "$@"

# The title reads right to every reader: the UTF-8 one of today's window managers and the legacy
# one (compound text, not UTF-8 bytes passed off as Latin-1), once the window is shown.
for property in WM_NAME _NET_WM_NAME; do
  for _ in $(seq 50); do
    title=$(xprop -id "$window" "$property")
    case "$title" in *'= "Zephyl键盘"') break ;; esac
    sleep 0.1
  done
  case "$title" in
    *'= "Zephyl键盘"') ;;
    *) fail "the window's $property reads: $title" ;;
  esac
done

# 1. The consent screen, its agree button pressed and released.
opened Privacypanel
# The agree button of the card: 792 × 128 at 176 above the bottom of the 920 × 1560 card.
# A row across its lower part, below the label.
agree="agree 0.5 0.5 0 -590 $accent 600"
reach consent "$agree" "scrim 0 1 4 -4 $scrim"
filled "$last"
read -r x y <<<"$(point 0.5 0.5 0 -540)"
xdotool mousemove --window "$window" "$x" "$y" mousedown 1
sleep 0.15
capture consent-agree-pressed
shows "$last" "$agree" && fail "the agree button shows no press ($last)"
xdotool mouseup 1
# The consent closes once the device sign-in is answered. Captures 40 ms apart show either the
# consent over the bare background or the screen that follows it, never the home page and its tab bar
# under the scrim.
step=$((step + 1))
closing=()
for i in $(seq 1 10); do
  printf -v f '%s/%02d-consent-closing-%02d.png' "$shots" "$step" "$i"
  timeout 10 import -window "$window" "$f" &
  closing+=($!)
  sleep 0.04
done
wait "${closing[@]}" || fail "cannot capture the window while the consent closes"
for f in "$shots"/*-consent-closing-*.png; do
  corners "$f" "$scrim" "$scrim" "$scrim" "$scrim" || corners "$f" "$glow" "$glow" "$page" "$page" ||
    fail "while the consent closes the window shows something else ($f)"
done

# 2. The keyboard activation, opened by the home page underneath; its close button (112 × 112,
# 32 in from the top-left corner) leaves it.
opened OpenKeyBoardpanel
# The enable button (880 × 140, 1140 below the top) is graded; a row near its bottom.
reach keyboard-activation "enable 0.5 1 0 -1265 $enable 600"
filled "$last"
click 0 1 88 -152

# 3. The questionnaire: sex (the preselected one), birthday (as the wheels stand), traits (none).
opened Characteristicpanel
# Each page's button (920 × 128, 200 above the bottom; the last one's 320) and, on the
# birthday page, the left end of the wheels' highlighted row (870 below the top).
next="next 0.5 0 0 210 $accent 800"
reach questionnaire-sex "$next"
click 0.5 0 0 264
reach questionnaire-birthday "$next" "wheel-highlight 0.5 1 -400 -870 $glow 60"
# The year wheel (280 wide at -280 from the centre) pressed keeps the arrow keys after the
# pointer has left it: two years on with Down.
click 0.5 1 -280 -870
read -r x y <<<"$(point 0.5 1 0 -300)"
xdotool mousemove --window "$window" "$x" "$y"
key Down
key Down
sleep 0.5
capture questionnaire-birthday-two-years-on
click 0.5 0 0 264
reach questionnaire-traits "done 0.5 0 0 330 $accent 800"
click 0.5 0 0 384

# 4. The one-key sign-in: the agreement toggle (64 × 64 at the left end of the 776 wide row 96
# above the bottom), then the login button (880 × 128, 1060 below the top), whose whole width
# is drawn.
reach one-key "login 0.5 1 0 -1080 $accent 800"
filled "$last"
click 0.5 0 -356 132
click 0.5 1 0 -1124
kept_number

# 5. The shop, offered once to a user without a membership: its buy button (1000 × 132, 190 above
# the bottom) and its close button (88 × 88 at -476, -56 from the top centre).
reach shop-offer "buy 0.5 0 0 205 $accent 800"

# The simulated payment app's sheet over the window, drawn by the shell in window pixels at
# width/450 of its design: cancel and confirm side by side 24 above the bottom, 48 high; paid,
# one button across ("完成") under "支付成功". A point as a share of the width and a height above
# the bottom in design pixels.
sheet_shows() {
  local image=$1 fx=$2 up=$3 colour=$4 r g b
  IFS=, read -r r g b <<<"$colour"
  read -r x y <<<"$(awk -v w="$width" -v h="$height" -v fx="$fx" -v up="$up" 'BEGIN {
    s = w / 450; printf "%d %d\n", fx * w, h - up * s }')"
  [ "$(mismatches "$image" "$x" "$y" 1 1 "$r" "$g" "$b")" = 0 ]
}
sheet_reach() {
  local name=$1 left=$2 right=$3
  for _ in $(seq 1 40); do
    capture "$name"
    sheet_shows "$last" 0.25 30 "$left" && sheet_shows "$last" 0.75 30 "$right" && return 0
    rm -f "$last"
    step=$((step - 1))
    sleep 0.25
  done
  capture "$name-not-reached"
  fail "the payment sheet did not reach '$name' (the window is in $last)"
}
sheet_click() {
  running "a click on the payment sheet"
  read -r x y <<<"$(awk -v w="$width" -v h="$height" -v fx="$1" 'BEGIN {
    s = w / 450; printf "%d %d\n", fx * w, h - 48 * s }')"
  xdotool mousemove --window "$window" "$x" "$y" click 1
}
quiet=228,228,238
# The buy button; a plan that renews asks for the agreement first (the consent's card, its agree
# button where the consent screen's is), and the agreed shop is asked again.
buy() {
  click 0.5 0 0 256
  for _ in $(seq 1 40); do
    capture "$1-buy"
    if shows "$last" "agree 0.5 0.5 0 -590 $accent 600"; then
      click 0.5 0.5 0 -540
      reach "$1-agreed" "buy 0.5 0 0 205 $accent 800"
      click 0.5 0 0 256
      continue
    fi
    sheet_shows "$last" 0.75 30 "$accent" && return 0
    rm -f "$last"
    step=$((step - 1))
    sleep 0.25
  done
  fail "the buy button led to neither the agreement nor the payment sheet ($last)"
}
buy payment
sheet_reach payment-sheet "$quiet" "$accent"
sheet_click 0.75
sheet_reach payment-paid "$accent" "$accent"
sheet_click 0.5
reach shop-after-payment "buy 0.5 0 0 205 $accent 800"
# A second order's sheet, left with the back key as with its cancel.
buy payment-again
sheet_reach payment-sheet-again "$quiet" "$accent"
key Escape
reach shop-after-escape "buy 0.5 0 0 205 $accent 800"
# The back key on the shop is its close button.
key Escape

# 6. The home page: the try button (952 × 140, 920 below the top) and the tab bar, without the
# bind button (1456 below the top), since the number is known.
home=("try 0.5 1 0 -940 $dark 880" "no-bind 0.5 1 0 -1516 $page 900")
reach home "${home[@]}"
corners "$last" "$page" "$page" "$white" "$white" || fail "the home page does not fill the window ($last)"
filled "$last"
# The home page ignores the back key; the app goes on.
key Escape
sleep 0.3
reach home-after-escape "${home[@]}"

# 7. The trial with its guided tour (952 × 140 try button, 920 below the top). The keyboard was
# left off at the start, so the first press sends the user to enable it and the second to select
# it (the simulated settings take a second each); the third opens the trial. The tour's first
# card has its button (360 × 104, 784 below the top; a row near its top edge); the second card
# stands in the same place, so it shows as a change of the picture there. The tour's close
# control (112 × 112 at -452, -150 from the top centre) stands above its scrim and leaves the
# trial from the second step.
click 0.5 1 0 -990
sleep 1.5
click 0.5 1 0 -990
sleep 1.5
click 0.5 1 0 -990
opened TestKeyboardpanel
tour="tour 0.5 1 0 -750 $accent 200"
reach trial-tour-first "$tour"
first=$last
click 0.5 1 0 -784
for _ in $(seq 1 40); do
  capture trial-tour-second
  [ "$(compare -metric AE "$first" "$last" null: 2>&1 || true)" != 0 ] && shows "$last" "$tour" && break
  rm -f "$last"
  step=$((step - 1))
  sleep 0.25
done
[ -e "$last" ] && [ "$last" != "$first" ] || fail "the tour did not go on to its second step"
click 0.5 1 -452 -150
reach home-after-the-tour "${home[@]}"
# Opened again, the trial shows the tour again (leaving it stored nothing); the back key leaves it.
click 0.5 1 0 -990
opened TestKeyboardpanel 2
reach trial-tour-again "$tour"
key Escape
reach home-after-escape-on-the-trial "${home[@]}"

# 8. The questionnaire from the profile card "我的性别" (296 × 220 at -328, -1306 from the top
# centre): the other sex chosen (440 × 620 at 240, -810), then its close control (112 × 112 at
# -452, -112): the server keeps the profile the user gave (no update arrives) and the home page
# is back.
server=$(grep -o '"ApiBaseUrl" *: *"[^"]*"' "$settings" | sed 's/.*"\([^"]*\)"$/\1/')
ca=$(grep -o '"CaFile" *: *"[^"]*"' "$settings" | sed 's/.*"\([^"]*\)"$/\1/')
updates() {
  curl -sS --cacert "$ca" "$server/dev/profile-updates?device=window.$size" ||
    fail "the development server did not list the profile updates"
}
before=$(updates)
case "$before" in
  *'"birthday":"'$(($(date +%Y) - 2))-*) ;;
  *) fail "the birthday sent is not two years before this one: $before" ;;
esac
click 0.5 1 -328 -1306
opened Characteristicpanel 2
reach questionnaire-from-the-card "$next"
click 0.5 1 240 -810
sleep 0.3
click 0.5 1 -452 -112
reach home-after-the-questionnaire "${home[@]}"
sleep 0.5
[ "$(updates)" = "$before" ] || fail "closing the questionnaire changed the profile on the server"

# 9. The report box of the personal centre (its tab 360 right of the bar's centre, 84 above the
# bottom; the report row 952 × 128, 1392 below the top) with a reason longer than the box: the
# text stays inside its card (952 × 400, 376 below the top), the gap under the card and the
# submit button (952 × 128, 840 below the top) show as before. The back key leaves it.
click 0.5 0 360 84
opened Personalpanel
click 0.5 1 0 -1392
opened Reportpanel
sleep 0.5
running "typing the reason"
xdotool type --window "$window" --delay 40 \
  "对方发来的链接像是诈骗，先后两次要我转账，又要我的银行卡验证码，我拒绝以后还在半夜不停地发消息骚扰我，说不转账就把我们的聊天记录发给我的朋友和同事。我已经拉黑了他的账号，但他又换了新的账号继续发消息，请你们尽快核实处理这个账号，谢谢。"
report=("gap 0.5 1 0 -808 $page 900" "submit 0.5 1 0 -852 $accent 800")
reach report-long-reason "${report[@]}"
key Escape
for _ in $(seq 1 20); do
  capture report-after-escape
  shows "$last" "${report[1]}" || break
  rm -f "$last"
  step=$((step - 1))
  sleep 0.25
done
shows "$last" "${report[1]}" && fail "the back key did not leave the report screen ($last)"
click 0.5 0 -360 84
reach home-from-the-tab "${home[@]}"

# 10. A dialog and the back key: the shop (the 开通会员 button, 240 × 80 at 356, -152 from the
# top centre), its 管理自动续费 (400 × 70, 115 above the bottom), the renewal's cancel button
# (984 × 132, 256 above the bottom) and its question over a scrim across the whole window. The back
# key answers the question as a tap beside it does (nothing is cancelled), then leaves the
# renewal screen and the shop, one screen a press.
click 0.5 1 356 -152
reach shop-for-a-member "buy 0.5 0 0 205 $accent 800"
click 0.5 0 0 115
opened Unsignpanel
sleep 0.5
click 0.5 0 0 256
opened CommonWindowpanel
reach dialog "dialog 0.5 0.5 0 290 $white 700"
corners "$last" "$scrim" "$scrim" "$scrim" "$scrim" || fail "the dialog's scrim does not fill the window ($last)"
key Escape
for _ in $(seq 1 20); do
  capture dialog-after-escape
  corners "$last" "$scrim" "$scrim" "$scrim" "$scrim" || break
  rm -f "$last"
  step=$((step - 1))
  sleep 0.25
done
corners "$last" "$scrim" "$scrim" "$scrim" "$scrim" && fail "the back key left the dialog open ($last)"
key Escape
reach shop-after-the-renewal "buy 0.5 0 0 205 $accent 800"
key Escape
reach home-after-the-shop "${home[@]}"

# 11. The window resized (to the run's other size when it has one), to a wide window and to the
# smallest one: the home page fills each, one column in the middle of a wide window with its
# background and its tab bar's surface out to the window's edges; the window manager is told the
# minimum size.
for shape in $resized 1000x600 338x600; do
  width=${shape%x*}
  height=${shape#*x}
  xdotool windowsize "$window" "$width" "$height"
  reach "home-$shape" "${home[@]}"
  corners "$last" "$page" "$page" "$white" "$white" ||
    fail "the home page does not fill the $shape window ($last)"
  filled "$last"
done
xprop -id "$window" WM_NORMAL_HINTS | grep -q "minimum size: 338 by 600" ||
  fail "the window manager is not told the minimum size: $(xprop -id "$window" WM_NORMAL_HINTS)"
