#!/usr/bin/env bash
# The real window on a virtual X server, driven by the keyboard alone, as a user without a
# pointer would: the consent (its policy scrolled with the arrows, agreed with Enter), the
# keyboard activation (closed), the profile questionnaire (a wheel moved with the arrows, a trait
# chosen with Space), the one-key sign-in (its tick box and its button), the shop offered after it
# (closed) and the home page. Tab and Shift+Tab move the focus; at each step the focus ring must
# stand around the control that has it.
#
#   keyboard-first-start.sh ZEPHYL SETTINGS FOLDER WxH
#
# FOLDER is made as first-start.sh makes it; shots/ holds the captures with the ring.
set -euo pipefail
. "$(dirname "$0")/window-session.sh" "$@"

# Waits until the focus ring stands under the bottom edge of a control, given as a point of that
# edge (AX AY DX DY, as `point` takes it): the ring's accent band lies one to six pixels outside
# the control, so the two pixels three and four below the edge show the accent. The capture that
# shows it stays, named after the step.
ringed() {
  local name=$1 x y
  shift
  read -r x y <<<"$(point "$@")"
  for _ in $(seq 1 40); do
    capture "$name"
    [ "$(mismatches "$last" "$x" $((y + 3)) 1 2 ${accent//,/ })" = 0 ] && return 0
    rm -f "$last"
    step=$((step - 1))
    sleep 0.25
  done
  capture "$name-not-ringed"
  fail "no focus ring under the control of '$name' (the window is in $last)"
}

# 1. The consent: the first Tab shows the focus on the policy's text, which the arrows scroll;
# the second moves it to the agree button (792 × 128, its middle 540 below the card's centre).
opened Privacypanel
reach consent "agree 0.5 0.5 0 -590 $accent 600"
key Tab
key Down
key Down
capture consent-policy-scrolled
key Tab
ringed consent-agree 0.5 0.5 0 -604
key Return

# 2. The keyboard activation: the focus starts on its first control, the close button (112 × 112,
# its middle 88 in from the left and 152 below the top), and Enter closes it.
opened OpenKeyBoardpanel
ringed activation-close 0 1 88 -208
key Return

# 3. The questionnaire: past the two sex cards to the page's button (920 × 128, 200 above the
# bottom); on the birthday page the year wheel has the focus and Down moves it; on the traits
# page Space chooses the first trait and Shift+Tab goes back round to the done button (320
# above the bottom).
opened Characteristicpanel
# Keys wait for each page to show, with the focus on its first control (the first sex card,
# 440 × 620 at -240, -810 from the top centre).
next="next 0.5 0 0 210 $accent 800"
reach questionnaire-sex "$next"
ringed questionnaire-sex 0.5 1 -240 -1120
key Tab
key Tab
ringed questionnaire-sex-next 0.5 0 0 200
key Return
reach questionnaire-birthday "$next" "wheel-highlight 0.5 1 100 -870 $glow 20"
key Down
capture questionnaire-birthday-wheel
key Tab
key Tab
key Tab
ringed questionnaire-birthday-next 0.5 0 0 200
key Return
reach questionnaire-traits "done 0.5 0 0 330 $accent 800"
key space
key shift+Tab
key shift+Tab
ringed questionnaire-traits-done 0.5 0 0 320
key Return

# 4. The one-key sign-in: from its close button back round to the agreement's tick box (64 × 64
# at -356, 132 from the bottom centre), ticked with Space, then on to the login button (880 × 128,
# 1060 below the top).
opened OneKeyLoginpanel
reach one-key "login 0.5 1 0 -1080 $accent 800"
ringed one-key-close 0 1 88 -208
key shift+Tab
key shift+Tab
key shift+Tab
ringed one-key-tick 0.5 0 -356 100
key space
key shift+Tab
key shift+Tab
ringed one-key-login 0.5 1 0 -1188
key Return
kept_number

# 5. The shop offered after it: the focus starts on its close button, over the accent header,
# where the ring's white line shows; Enter closes it.
opened Vippanel
reach shop-offer "buy 0.5 0 0 205 $accent 800"
capture shop-close-focused
key Return

# 6. The home page: past the membership button and the slider to the try button (952 × 140,
# 920 below the top).
reach home "try 0.5 1 0 -940 $dark 880"
key Tab
key Tab
ringed home-try 0.5 1 0 -1060
