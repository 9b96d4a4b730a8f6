#pragma once

#include <array>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Geometry.h"

namespace zephyl::ui {

// How many screen pixels one unit of a root canvas covers. Scaling with the
// screen size keeps a layout made for the reference resolution: the factor is
// the screen's width ratio, its height ratio, or a geometric blend of the two
// chosen by matchWidthOrHeight (0 follows the width, 1 the height). With
// screenMatchMode Expand the smaller of the two ratios is taken instead, so the
// whole reference resolution fits on any screen and the canvas grows along the
// other axis (Shrink takes the larger: the canvas never exceeds the reference).
class CanvasScaler : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "CanvasScaler";

    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    float scaleFactor = 1;  // for ConstantPixelSize
    engine::Vec2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0;
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;

    float ScaleFactorFor(engine::Vec2 screenSize) const;

    void Describe(engine::PropertyIO& io) override;
};

}  // namespace zephyl::ui
