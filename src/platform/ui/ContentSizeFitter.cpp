/*
 * Resizes an element by changing its size delta on the axes set to PreferredSize. Fit does the
 * resizing for a size handed to it, while OnLateFrame measures a text beside it and calls Fit only
 * when the height is off. The text, width and font size of the last measurement are kept to decide
 * whether to measure again.
 */
#include "platform/ui/ContentSizeFitter.h"

#include <array>
#include <cmath>
#include <optional>

#include "platform/engine/Element.h"
#include "platform/engine/PropertyIO.h"
#include "platform/ui/EnumField.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Text.h"

namespace zephyl::ui {

void ContentSizeFitter::Fit(engine::Vec2 preferred) {
    engine::Element& element = GetElement();
    const engine::Rect rect = element.LocalRect();
    // With a rect 300 wide, a size delta of -20 and a preferred width of 350, the delta becomes
    // 30, whatever span the anchors give.
    engine::Vec2 size = element.Rect().sizeDelta;
    // The size delta is what the rect adds to its anchors' span.
    if (horizontalFit == FitMode::PreferredSize) size.x += preferred.x - rect.width;
    if (verticalFit == FitMode::PreferredSize) size.y += preferred.y - rect.height;
    element.SetSizeDelta(size);
}

void ContentSizeFitter::OnLateFrame(float /*dt*/) {
    if (verticalFit != FitMode::PreferredSize) return;
    const Text* text = GetElement().GetComponent<Text>();
    if (!text || GetElement().GetComponent<LayoutGroup>()) return;
    const engine::Rect rect = GetElement().LocalRect();
    if (text->GetText() == fittedText_ && rect.width == fittedWidth_ &&
        text->GetFontSize() == fittedFontSize_)
        return;
    const std::optional<float> height = text->PreferredHeight();
    // Returning before the inputs are recorded means the measurement is tried again next frame.
    if (!height) return;
    fittedText_ = text->GetText();
    fittedWidth_ = rect.width;
    fittedFontSize_ = text->GetFontSize();
    // Within a hundredth of a unit it fits already, so a settled text asks for no frame.
    if (std::abs(*height - rect.height) > 0.01f) Fit({rect.width, *height});
}

void ContentSizeFitter::Describe(engine::PropertyIO& io) {
    static constexpr std::array<std::string_view, 2> kModes = {"Unconstrained", "PreferredSize"};
    EnumField(io, "horizontalFit", horizontalFit, kModes);
    EnumField(io, "verticalFit", verticalFit, kModes);
}

}  // namespace zephyl::ui
