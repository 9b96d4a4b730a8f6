#include "app/AppComponents.h"

#include "core/Main.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/RegisterUiComponents.h"
#include "screenmanager/UIManager.h"
#include "screens/ScreenRegistry.h"

namespace zephyl::app {

void RegisterAppComponents(engine::ComponentRegistry& registry) {
    ui::RegisterUiComponents(registry);
    registry.Register<Main>();
    registry.Register<UIManager>();
    RegisterScreens(registry);
}

}  // namespace zephyl::app
