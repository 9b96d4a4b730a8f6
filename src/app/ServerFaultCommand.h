#pragma once

#include "app/AppCommand.h"

namespace zephyl::app {

// server-fault: the development server plays a fault on the next requests of a device to a path,
// through its development endpoint POST /dev/faults.
AppCommandSection ServerFaultSection();

}  // namespace zephyl::app
