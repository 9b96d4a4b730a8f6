#pragma once

namespace zephyl {

namespace engine {
class ComponentRegistry;
}

// The toast host and the confirmation dialog, for the views "TipsPanel" and "CommonWindowpanel".
void RegisterFeedbackScreens(engine::ComponentRegistry& registry);

}  // namespace zephyl
