/*
 * Narrows an element to a maximum width and widens its backdrops by the same inset, at once on
 * being enabled and again when a later Fit finds a different inset.
 */
#include "platform/ui/PortraitColumn.h"

#include <algorithm>

#include "platform/engine/Element.h"
#include "platform/engine/PropertyIO.h"
#include "platform/ui/UiSystem.h"

namespace zephyl::ui {

namespace {
void SetHorizontalOffsets(engine::Element& element, float left, float right) {
    element.SetOffsets({left, element.OffsetMin().y}, {right, element.OffsetMax().y});
}
}  // namespace

void PortraitColumn::Fit() {
    const engine::Element& element = GetElement();
    const engine::Element* parent = element.Parent();
    if (!parent) return;
    const engine::RectTransform& rect = element.Rect();
    const float span = parent->LocalRect().width * (rect.anchorMax.x - rect.anchorMin.x);
    // A parent 1920 wide with anchors 0 to 1 and a maxWidth of 1080 gives (1920 - 1080) / 2 = 420;
    // a span below maxWidth gives 0.
    const float inset = std::max(0.0f, (span - std::max(maxWidth, 0.0f)) / 2);
    if (inset != inset_) Apply(inset);
}

void PortraitColumn::AddBackdrop(engine::Element& backdrop) {
    backdrops_.emplace_back(&backdrop);
    // Until a first inset is applied inset_ is -1, and the backdrop waits: the first Fit with a
    // parent always calls Apply, even for an inset of 0.
    if (inset_ >= 0) SetHorizontalOffsets(backdrop, -inset_, inset_);
}

void PortraitColumn::Apply(float inset) {
    inset_ = inset;
    SetHorizontalOffsets(GetElement(), inset, -inset);
    for (const auto& backdrop : backdrops_)
        if (engine::Element* element = backdrop.Get())
            SetHorizontalOffsets(*element, -inset, inset);
}

void PortraitColumn::Describe(engine::PropertyIO& io) {
    io.Field("maxWidth", maxWidth);
    io.RefList("backdrops", backdrops_);
}

void PortraitColumn::OnEnable() {
    UiSystem::Of(*this).Layout().Columns().Add(this);
    Fit();
}

void PortraitColumn::OnDisable() { UiSystem::Of(*this).Layout().Columns().Remove(this); }

}  // namespace zephyl::ui
