#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Geometry.h"

namespace zephyl::ui {

// Resizes its element to the preferred size of the layout group beside it
// (a scroll view's content that grows with its items), on the axes asked for.
// The layout group calls it during its rebuild, before placing the children.
// Beside a Text instead, it fits the element's height to the lines the text
// lays out to at the element's width (a scroll view's content holding a long
// text from outside), each frame the text or the width changed; without a
// text shaper (headless, no font) the element keeps its size.
class ContentSizeFitter : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "ContentSizeFitter";

    enum class FitMode { Unconstrained, PreferredSize };

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void Fit(engine::Vec2 preferredSize);

    void Describe(engine::PropertyIO& io) override;

protected:
    void OnLateFrame(float dt) override;

private:
    // What the height was last fitted to, so a settled text is not laid out again every frame.
    std::string fittedText_;
    float fittedWidth_ = -1;
    int fittedFontSize_ = 0;
};

}  // namespace zephyl::ui
