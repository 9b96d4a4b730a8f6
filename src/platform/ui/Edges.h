#pragma once

namespace zephyl::ui {

// Four sides of a rectangle: distances inward from each side (a padding, a
// transparent margin), or the sides' own coordinates (a drawing rectangle).
struct Edges {
    float left = 0;
    float bottom = 0;
    float right = 0;
    float top = 0;
    friend bool operator==(const Edges&, const Edges&) = default;
};

}  // namespace zephyl::ui
