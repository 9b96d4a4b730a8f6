#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Geometry.h"

namespace zephyl::ui {

// A stretch of text drawn in one colour.
struct TextRun {
    std::string text;
    engine::Color color;
    friend bool operator==(const TextRun&, const TextRun&) = default;
};

// Splits a text with colour tags into runs. "<color=#RRGGBB>" (opaque) and
// "<color=#RRGGBBAA>" open a colour that lasts to the matching "</color>" or
// the end of the text; tags nest. Anything else that looks like a tag — an
// unknown tag, a malformed colour, a "</color>" with nothing open — is shown
// as the characters it is. Text outside any tag has `base`; neighbouring runs
// of one colour are merged, and no run is empty.
std::vector<TextRun> ParseRichText(std::string_view text, engine::Color base);

}  // namespace zephyl::ui
