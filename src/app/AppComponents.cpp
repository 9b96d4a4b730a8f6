/*
 * Registers the start-up view's components first, then the screens, in one registry.
 */
#include "app/AppComponents.h"

#include "screens/ScreenRegistry.h"
#include "startup/StartupView.h"

namespace zephyl::app {

void RegisterAppComponents(engine::ComponentRegistry& registry) {
    RegisterStartupComponents(registry);
    RegisterScreens(registry);
}

}  // namespace zephyl::app
