/*
 * Works out the pixels per canvas unit from a screen size passed in by the caller, so it holds no
 * state besides its settings.
 */
#include "platform/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/PropertyIO.h"
#include "platform/ui/EnumField.h"

namespace zephyl::ui {

float CanvasScaler::ScaleFactorFor(engine::Vec2 screen) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
    // The ratios below divide by the reference, and their logarithms need positive values; a
    // screen of zero size therefore yields 1.
    if (screen.x <= 0 || screen.y <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0)
        return 1;
    const float width = screen.x / referenceResolution.x;
    const float height = screen.y / referenceResolution.y;
    if (screenMatchMode == ScreenMatchMode::Expand) return std::min(width, height);
    if (screenMatchMode == ScreenMatchMode::Shrink) return std::max(width, height);
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // Averaging logarithms blends the ratios geometrically: ratios 2 and 0.5 at match 0.5 give
    // logs 1 and -1, mean 0 and factor 1, where a plain average would give 1.25.
    const float logWidth = std::log2(width);
    const float logHeight = std::log2(height);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

void CanvasScaler::Describe(engine::PropertyIO& io) {
    // EnumField converts by index, so the names must stay in the enum's declaration order.
    static constexpr std::array<std::string_view, 2> kModes = {"ConstantPixelSize",
                                                               "ScaleWithScreenSize"};
    EnumField(io, "uiScaleMode", uiScaleMode, kModes);
    io.Field("scaleFactor", scaleFactor);
    io.Field("referenceResolution", referenceResolution);
    io.Field("matchWidthOrHeight", matchWidthOrHeight);
    static constexpr std::array<std::string_view, 3> kMatchModes = {"MatchWidthOrHeight", "Expand",
                                                                    "Shrink"};
    EnumField(io, "screenMatchMode", screenMatchMode, kMatchModes);
}

}  // namespace zephyl::ui
