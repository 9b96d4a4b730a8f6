#pragma once

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/engine/PropertyIO.h"

namespace zephyl::ui {

// Stores an enumeration by the name of its value, so stored views read
// "alignment": "MiddleCenter". `names` lists the values in declaration order.
template <class E, std::size_t N>
void EnumField(engine::PropertyIO& io, std::string_view field, E& value,
               const std::array<std::string_view, N>& names) {
    const auto index = static_cast<std::size_t>(value);
    std::string text(index < N ? names[index] : std::string_view{});
    io.Field(field, text);
    for (std::size_t i = 0; i < N; ++i) {
        if (names[i] == text) {
            value = static_cast<E>(i);
            return;
        }
    }
    std::string expected;
    for (std::string_view name : names)
        expected += (expected.empty() ? "" : ", ") + std::string(name);
    throw std::invalid_argument(std::string(field) + ": unknown value '" + text + "' (one of " +
                                expected + ")");
}

}  // namespace zephyl::ui
