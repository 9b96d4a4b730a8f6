#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Geometry.h"

namespace zephyl::engine {
class PropertyIO;
}

namespace zephyl::ui {

// A curve from float to float given by keys (time, value) in ascending time, straight between
// the keys and level beyond the first and the last. Without keys it is 0 everywhere. Stored
// views write it as a list of "time value" texts: ["0 0", "0.5 0.2", "1 1"].
class Curve {
public:
    Curve() = default;
    explicit Curve(std::vector<engine::Vec2> keys);

    float Evaluate(float time) const;
    const std::vector<engine::Vec2>& Keys() const { return keys_; }

    // Reads or writes the field `name`; a key that is not two numbers, or keys out of order,
    // throw std::invalid_argument naming the field.
    void Describe(engine::PropertyIO& io, std::string_view name);

private:
    std::vector<engine::Vec2> keys_;
};

}  // namespace zephyl::ui
