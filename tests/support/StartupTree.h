#pragma once

#include <memory>

#include "platform/engine/Element.h"

namespace zephyl::testing_support {

// The start-up tree built in code, as the stored start-up view lays it out: "Startup" with the UI
// root "UIRoot" (a "Camera" child, the seven layer containers in ascending order, UIManager) and
// "Main" with the entry component. Detached: adopting it into an engine creates it.
std::unique_ptr<engine::Element> BuildStartupTree();

}  // namespace zephyl::testing_support
