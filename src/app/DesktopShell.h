#pragma once

#include <iosfwd>

namespace zephyl::app {

struct AppOptions;

// The app in a portrait window: mouse and touch as pointers, the wheel
// scrolling scroll views, the middle button pasting the primary selection,
// text input (compositions included) from the desktop's input methods while an
// input field has the focus, the editing keys and shortcuts, focus loss and
// gain as the app's pause and resume, Escape as leaving the app, the desktop
// clipboard as the input fields' and the simulated host's, and a payment sheet of its own
// standing for the phone's payment apps (PaymentPanel). It draws only when something
// changed and sleeps otherwise, so an idle window costs next to no CPU.
// Answers the process's exit status: 2 when the app cannot start (one line on
// `err`), 1 when no window can be opened.
int RunDesktopApp(const AppOptions& options, std::ostream& err);

}  // namespace zephyl::app
