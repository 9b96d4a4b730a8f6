/*
 * Assembles the start-up elements from the root down and hands the caller sole ownership of the
 * finished tree.
 */
#include "StartupTree.h"

#include <string>

#include "core/Main.h"
#include "platform/ui/Camera.h"
#include "screenmanager/UILAYER.h"
#include "screenmanager/UIManager.h"

namespace zephyl::testing_support {

std::unique_ptr<engine::Element> BuildStartupTree() {
    auto startup = std::make_unique<engine::Element>("Startup");
    engine::Element& uiRoot = startup->CreateChild("UIRoot");
    uiRoot.CreateChild("Camera").AddComponent<ui::Camera>();
    for (UILAYER layer : kAllLayers) uiRoot.CreateChild(std::string(NameOf(layer)));
    // Attached once the camera and layer containers exist, so the manager finds its children in
    // place.
    uiRoot.AddComponent<UIManager>();
    startup->CreateChild("Main").AddComponent<Main>();
    return startup;
}

}  // namespace zephyl::testing_support
