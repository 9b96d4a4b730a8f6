#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace zephyl {

// `myself.gender` of the stored user record (0 female, 1 male, 2 not chosen yet), none when no
// record is stored or it has no `myself`. A record that is not JSON, or a gender that is not an
// integer, throws.
std::optional<std::int32_t> GenderOf(const std::optional<std::string>& userRecord);

// The views shown for a gender, wherever a screen has a male and a female variant: the male
// ones exactly for 1, the female ones exactly for 0.
struct GenderViews {
    bool boy = false;
    bool girl = false;
};
GenderViews GenderViewsOf(std::optional<std::int32_t> gender);

}  // namespace zephyl
