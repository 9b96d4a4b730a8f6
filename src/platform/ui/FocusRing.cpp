/*
 * Each late frame, shows, hides and places the first child around the focused control. With no
 * target, the default Visibility stands in for the check's answer. The frame is written to only
 * when something differs.
 */
#include "platform/ui/FocusRing.h"

#include "platform/engine/Element.h"
#include "platform/engine/PropertyIO.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Visibility.h"

namespace zephyl::ui {

void FocusRing::Describe(engine::PropertyIO& io) { io.Field("padding", padding); }

void FocusRing::OnLateFrame(float) {
    if (GetElement().ChildCount() == 0) return;
    engine::Element& frame = *GetElement().Child(0);
    UiSystem& ui = UiSystem::Of(*this);
    const engine::Element* target = ui.Focus().RingTarget();
    const Visibility seen = target ? CheckVisibility(ui, *target) : Visibility{};
    if (frame.ActiveSelf() != seen.visible) frame.SetActive(seen.visible);
    if (!seen.visible) return;
    engine::RectTransform rect = frame.Rect();
    // With anchors and pivot at the zero corner, the position is that corner of the frame.
    rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
    // An area at (100, 50) sized 80 by 30 with padding 6 gives (94, 44) and 92 by 42.
    rect.anchoredPosition = seen.area.Min() - engine::Vec2{padding, padding};
    rect.sizeDelta = seen.area.Size() + engine::Vec2{2 * padding, 2 * padding};
    if (!(rect == frame.Rect())) frame.SetRect(rect);
}

}  // namespace zephyl::ui
