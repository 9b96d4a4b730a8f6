#pragma once

namespace zephyl::engine {
class ComponentRegistry;
}

namespace zephyl::ui {

// Registers every component type of the toolkit under its stored-view name.
void RegisterUiComponents(engine::ComponentRegistry& registry);

}  // namespace zephyl::ui
