#pragma once

namespace zephyl {

// What the host says of the keyboard: enabled in the system's settings, and selected as the
// current input method.
struct KeyboardState {
    bool enabled = false;
    bool selected = false;

    bool Ready() const { return enabled && selected; }
};

// Asks the host both questions, "isKeyboardEnabled" first; exactly "1" is yes, anything else (no
// answer included) is no.
KeyboardState AskKeyboardState();

}  // namespace zephyl
