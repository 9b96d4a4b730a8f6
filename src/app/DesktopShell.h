#pragma once

#include <functional>
#include <string>

#include "app/AppOptions.h"

namespace zephyl::engine {
class Engine;
}
namespace zephyl::ui {
class UiSystem;
}

namespace zephyl::app {

class Screenshots;

// What the shell drives: the app's engine and UI, and what it asks of the
// simulated host (the clipboard), all owned by the caller.
struct ShellTarget {
    engine::Engine& engine;
    ui::UiSystem& ui;
    Screenshots& screenshots;
    // The simulated host's clipboard, mirrored from and to the desktop's.
    std::function<std::string()> readHostClipboard;
    std::function<void(const std::string&)> writeHostClipboard;
};

// The app in a portrait window: mouse and touch as pointers, the wheel
// scrolling scroll views, text input from the desktop's input methods, focus
// loss and gain as the app's pause and resume, Escape as leaving the app. It
// draws only when something changed and sleeps otherwise, so an idle window
// costs next to no CPU. Answers the process's exit status.
int RunDesktopShell(const WindowGeometry& geometry, const std::string& fontFile, ShellTarget target);

}  // namespace zephyl::app
