#pragma once

#include <string_view>

#include "platform/ui/LinearLayoutGroup.h"

namespace zephyl::ui {

// Children side by side, left to right.
class HorizontalLayoutGroup : public LinearLayoutGroup {
public:
    static constexpr std::string_view kTypeName = "HorizontalLayoutGroup";
    HorizontalLayoutGroup() : LinearLayoutGroup(0) {}
};

}  // namespace zephyl::ui
