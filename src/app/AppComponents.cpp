#include "app/AppComponents.h"

#include "core/Main.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/RegisterUiComponents.h"
#include "screens/signin/RegisterSigninScreens.h"
#include "ui/RegisterFeedbackScreens.h"
#include "ui/UIManager.h"

namespace zephyl::app {

void RegisterAppComponents(engine::ComponentRegistry& registry) {
    ui::RegisterUiComponents(registry);
    registry.Register<Main>();
    registry.Register<UIManager>();
    RegisterFeedbackScreens(registry);
    RegisterSigninScreens(registry);
}

}  // namespace zephyl::app
