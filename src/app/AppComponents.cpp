/*
 * Registers the start-up view's components and then the screens' in the same registry.
 */
#include "app/AppComponents.h"

#include "core/StartupView.h"
#include "screens/ScreenRegistry.h"

namespace zephyl::app {

void RegisterAppComponents(engine::ComponentRegistry& registry) {
    RegisterStartupComponents(registry);
    RegisterScreens(registry);
}

}  // namespace zephyl::app
