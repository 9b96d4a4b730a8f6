#pragma once

namespace zephyl::testing_support {

// One line of every command of the UI toolkit, each with arguments it takes, for the tests that
// check a language holds them all (the toolkit's alone, and the app's beside it).
inline constexpr char kEveryToolkitCommand[] = R"(show V
tap V/a
press V/a
release V/a
type V/a "x y"
clear V/a
key V/a ctrl+v
key V/a shift+home
clipboard "138 0013 8000"
set V/a on
drag V/a -10 20.5
drag V/a 0 1 3
wait 0
timeout 2.5
expect-idle 1
message Main CheckKeyboard
message Main Greet hello
expect-visible V/a
expect-hidden V/list[3]
expect-text V/a ""
expect-webview-text V/web "第一段"
expect-on V/a
expect-off V/a
expect-interactable V/a
expect-not-interactable V/a
expect-focused V/a
expect-not-focused V/a
expect-picture V/a
expect-no-picture V/a
expect-clipboard ""
expect-tint V/a C8C8C8
expect-tint V/a "#C8C8C880"
)";
inline constexpr int kToolkitCommandLines = 32;

}  // namespace zephyl::testing_support
