#pragma once

#include <string_view>

#include "platform/ui/LinearLayoutGroup.h"

namespace zephyl::ui {

// Children one below the other, top to bottom.
class VerticalLayoutGroup : public LinearLayoutGroup {
public:
    static constexpr std::string_view kTypeName = "VerticalLayoutGroup";
    VerticalLayoutGroup() : LinearLayoutGroup(1) {}
};

}  // namespace zephyl::ui
