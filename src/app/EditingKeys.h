#pragma once

#include <optional>

#include "platform/ui/InputSystem.h"

namespace zephyl::app {

// A desktop key press as an input field's key: the caret keys (with Shift, selecting), Backspace,
// Delete, Enter, and the shortcuts of copy and paste, both the Ctrl (or Cmd) letters and the
// older Ctrl+Insert, Shift+Insert and Shift+Delete; and as a key of the keyboard's focus: Tab
// (with Shift, backwards) and Space.
struct EditingKey {
    ui::Key key;
    bool shift = false;
};

// Nothing for a key no field acts on. `sym` and `mod` are SDL's key code and modifier state.
std::optional<EditingKey> EditingKeyOf(int sym, unsigned mod);

// Whether the key press is the phone's back key: Escape, or Alt+Left as a browser's back.
bool IsBackKey(int sym, unsigned mod);

}  // namespace zephyl::app
