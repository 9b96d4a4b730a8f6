/*
 * Both component types go to the caller's registry by type alone; no instance is created here.
 */
#include "ui/RegisterFeedbackScreens.h"

#include "platform/engine/ComponentRegistry.h"
#include "ui/CommonWindowpanel.h"
#include "ui/TipsPanel.h"

namespace zephyl {

void RegisterFeedbackScreens(engine::ComponentRegistry& registry) {
    registry.Register<TipsPanel>();
    registry.Register<CommonWindowpanel>();
}

}  // namespace zephyl
