#pragma once

#include "app/AppCommand.h"

namespace zephyl::app {

// Expectations about the screens UIManager holds, and the phone's back key: expect-open,
// expect-closed, expect-front, expect-toast, back. A screen is open while it is registered and
// active; one closed with caching is registered but inactive, so it counts as closed. The front
// screen of a layer is the last child of its container that is not being destroyed.
AppCommandSection ScreenCommandSection();

}  // namespace zephyl::app
