#pragma once

#include <array>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Geometry.h"

namespace zephyl::ui {

// How many screen pixels one unit of a root canvas covers. Scaling with the
// screen size keeps a layout made for the reference resolution: the factor is
// the screen's width ratio, its height ratio, or a geometric blend of the two
// chosen by matchWidthOrHeight (0 follows the width, 1 the height).
class CanvasScaler : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "CanvasScaler";

    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    float scaleFactor = 1;  // for ConstantPixelSize
    engine::Vec2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0;

    float ScaleFactorFor(engine::Vec2 screenSize) const;

    void Describe(engine::PropertyIO& io) override;
};

}  // namespace zephyl::ui
