/*
 * Registers the customer service screen, which gets its behaviour from PersonalSubScreen.
 */
#include "screens/personal/Custumpanel.h"

#include "screens/ScreenRegistry.h"

namespace zephyl {

ZEPHYL_REGISTER_SCREEN(Custumpanel)

}  // namespace zephyl
