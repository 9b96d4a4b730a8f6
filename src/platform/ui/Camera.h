#pragma once

#include <string_view>

#include "platform/engine/Component.h"

namespace zephyl::ui {

// Marks the element the UI is seen through. Canvases draw straight to the
// screen, so it has no settings; the app only records which element has it.
class Camera : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "Camera";
};

}  // namespace zephyl::ui
