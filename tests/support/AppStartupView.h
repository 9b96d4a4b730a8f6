#pragma once

namespace zephyl::engine {
class ComponentRegistry;
class Element;
class Engine;
}  // namespace zephyl::engine

namespace zephyl::testing_support {

// Builds the app's own stored start-up view (assets/prefab/Startup.json) as the last root of the
// engine's scene, so that fixtures start from the tree the app starts from while their other
// views come from a folder of their own. `registry` must know the start-up view's components
// (RegisterStartupComponents).
engine::Element& InstantiateAppStartupView(engine::Engine& engine,
                                           const engine::ComponentRegistry& registry);

}  // namespace zephyl::testing_support
