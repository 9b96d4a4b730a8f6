#pragma once

#include <string_view>

namespace zephyl {

namespace engine {
class ComponentRegistry;
}

// The stored view the app starts from (prefab/Startup.json): the UI root with UIManager, its
// camera and the seven layer canvases, and "Main" with the entry component.
inline constexpr std::string_view kStartupView = "Startup";

// Registers the component types the start-up view names: the UI toolkit's, Main and UIManager.
// The app adds its screens beside them; test fixtures add their own stand-ins.
void RegisterStartupComponents(engine::ComponentRegistry& registry);

}  // namespace zephyl
