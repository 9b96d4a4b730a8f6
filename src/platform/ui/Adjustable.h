#pragma once

#include <optional>

namespace zephyl::ui {

// A control that steps through its items one at a time without being a slider: a wheel or a
// drum. The accessibility tree shows it as a slider, and the arrow keys step it.
class Adjustable {
public:
    virtual ~Adjustable() = default;

    // Whether it steps now (a list that does not snap to an item does not).
    virtual bool Adjusts() const { return true; }
    // Moves one item on: to the next (the one below) for a positive `direction`, else back.
    virtual void Adjust(int direction) = 0;
    // Where it stands, for assistive technology; none when it cannot say.
    virtual std::optional<float> AdjustedValue() const = 0;
};

}  // namespace zephyl::ui
