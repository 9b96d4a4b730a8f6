#pragma once

namespace zephyl::engine {
class ComponentRegistry;
}

namespace zephyl::app {

// Registers every component a stored view of the app may name: the UI toolkit's, the entry
// component Main and the screen manager UIManager. Screens join here as they are built.
void RegisterAppComponents(engine::ComponentRegistry& registry);

}  // namespace zephyl::app
