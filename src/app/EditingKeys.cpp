/*
 * Translates SDL key codes and modifier masks into the toolkit's editing keys, without keeping
 * state. EditingKeyOf and IsBackKey judge a key press independently of each other, and their
 * answers can overlap, so the order in which a caller asks them matters.
 */
#include "app/EditingKeys.h"

#include <SDL.h>

namespace zephyl::app {

std::optional<EditingKey> EditingKeyOf(int sym, unsigned mod) {
    using ui::Key;
    const bool shift = (mod & KMOD_SHIFT) != 0;
    // Each mask covers the left and the right key, and Ctrl and GUI count alike, so Cmd+C and
    // Ctrl+C give the same shortcut.
    const bool command = (mod & (KMOD_CTRL | KMOD_GUI)) != 0;
    switch (sym) {
        case SDLK_BACKSPACE:
            return EditingKey{Key::Backspace};
        case SDLK_DELETE:
            return EditingKey{shift ? Key::Cut : Key::Delete};
        case SDLK_TAB:
            return EditingKey{Key::Tab, shift};
        case SDLK_SPACE:
            return EditingKey{Key::Space};
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return EditingKey{Key::Enter};
        case SDLK_LEFT:
            return EditingKey{Key::Left, shift};
        case SDLK_RIGHT:
            return EditingKey{Key::Right, shift};
        case SDLK_HOME:
            return EditingKey{Key::Home, shift};
        case SDLK_END:
            return EditingKey{Key::End, shift};
        case SDLK_INSERT:
            // Shift is tested first, so Ctrl+Shift+Insert pastes rather than copies.
            if (shift) return EditingKey{Key::Paste};
            if (command) return EditingKey{Key::Copy};
            return std::nullopt;
        case SDLK_a:
            // Without Ctrl or GUI a letter is no editing key, so a plain "a" answers nothing here.
            // The explicit optional gives both branches of the conditional a common type.
            return command ? std::optional(EditingKey{Key::SelectAll}) : std::nullopt;
        case SDLK_c:
            return command ? std::optional(EditingKey{Key::Copy}) : std::nullopt;
        case SDLK_x:
            return command ? std::optional(EditingKey{Key::Cut}) : std::nullopt;
        case SDLK_v:
            return command ? std::optional(EditingKey{Key::Paste}) : std::nullopt;
        default:
            return std::nullopt;
    }
}

bool IsBackKey(int sym, unsigned mod) {
    // EditingKeyOf ignores Alt and answers Left for Alt+Left as well, so a caller that wants it as
    // back has to ask here first.
    return sym == SDLK_ESCAPE || (sym == SDLK_LEFT && (mod & KMOD_ALT) != 0);
}

}  // namespace zephyl::app
