/*
 * Builds the start-up view from the assets folder under a source directory fixed at compile time
 * by a macro.
 */
#include "AppStartupView.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/engine/ViewLoader.h"
#include "startup/StartupView.h"

namespace zephyl::testing_support {

engine::Element& InstantiateAppStartupView(engine::Engine& engine,
                                           const engine::ComponentRegistry& registry) {
    const engine::Resources appAssets(std::string(ZEPHYL_SOURCE_DIR) + "/assets");
    // The loader and its resources last only for this call, while the returned element stays in
    // the engine's scene.
    return engine::ViewLoader(appAssets, registry).Instantiate(kStartupView, engine.Scene());
}

}  // namespace zephyl::testing_support
