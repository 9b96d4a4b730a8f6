#pragma once

#include <string_view>

#include "platform/engine/Component.h"

namespace zephyl::ui {

// Clips everything below its element to the element's rect: nothing outside
// it is drawn or takes a tap.
class RectMask : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "RectMask";

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace zephyl::ui
