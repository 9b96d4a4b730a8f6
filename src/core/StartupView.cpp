/*
 * Fills the caller's registry: the toolkit's own component types go in first, then the entry
 * component and the screen manager.
 */
#include "core/StartupView.h"

#include "core/Main.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/RegisterUiComponents.h"
#include "screenmanager/UIManager.h"

namespace zephyl {

void RegisterStartupComponents(engine::ComponentRegistry& registry) {
    ui::RegisterUiComponents(registry);
    registry.Register<Main>();
    registry.Register<UIManager>();
}

}  // namespace zephyl
