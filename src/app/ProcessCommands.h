#pragma once

#include "app/AppCommand.h"

namespace zephyl::app {

// The app's store and its life as the phone sees it: expect-store, pause, resume, restart.
AppCommandSection ProcessCommandSection();

}  // namespace zephyl::app
