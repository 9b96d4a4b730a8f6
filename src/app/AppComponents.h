#pragma once

namespace zephyl::engine {
class ComponentRegistry;
}

namespace zephyl::app {

// Registers every component a stored view of the app may name: those of the start-up view (the
// UI toolkit's, the entry component Main and the screen manager UIManager) and every screen (each
// registers itself beside its definition, see src/screens/ScreenRegistry.h).
void RegisterAppComponents(engine::ComponentRegistry& registry);

}  // namespace zephyl::app
