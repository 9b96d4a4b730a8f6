/*
 * Registers the messages screen, which gets its behaviour from PersonalSubScreen.
 */
#include "screens/personal/Messagepanel.h"

#include "screens/ScreenRegistry.h"

namespace zephyl {

ZEPHYL_REGISTER_SCREEN(Messagepanel)

}  // namespace zephyl
