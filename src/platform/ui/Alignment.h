#pragma once

#include <array>
#include <string_view>

#include "platform/engine/Geometry.h"

namespace zephyl::ui {

// Where content sits inside a box: a text inside its rect, the children of a
// layout group inside its padded area.
enum class Alignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

inline constexpr std::array<std::string_view, 9> kAlignmentNames = {
    "UpperLeft",   "UpperCenter", "UpperRight",  "MiddleLeft", "MiddleCenter",
    "MiddleRight", "LowerLeft",   "LowerCenter", "LowerRight"};

// The fraction of the free space that lies before the content on each axis,
// counted from the left and from the top: UpperLeft is (0, 0), LowerRight (1, 1).
constexpr engine::Vec2 AlignmentFraction(Alignment alignment) {
    const int index = static_cast<int>(alignment);
    return {static_cast<float>(index % 3) * 0.5f, static_cast<float>(index / 3) * 0.5f};
}

}  // namespace zephyl::ui
