/*
 * Adds arc control on top of ordinary scrolling: each drag goes to the base class first, then
 * changes the layout's angle range.
 */
#include "platform/ui/CurvedScrollRect.h"

#include <algorithm>

#include "platform/engine/Element.h"
#include "platform/engine/PropertyIO.h"
#include "platform/ui/CurvedLayout.h"

namespace zephyl::ui {

void CurvedScrollRect::OnFirstShow() {
    ScrollRect::OnFirstShow();
    if (engine::Element* content = Content()) curvedLayout = content->GetComponent<CurvedLayout>();
}

void CurvedScrollRect::OnDrag(const PointerEvent& event) {
    ScrollRect::OnDrag(event);
    CurvedLayout* layout = curvedLayout.Get();
    if (!layout) return;
    const float angle = layout->angleRange + event.delta.y * angleSensitivity;
    // From 60 degrees, a vertical delta of 100 at sensitivity 0.1 gives 70; a delta of -500 would
    // give 10 and is held at 30.
    layout->angleRange = angle < 30 ? 30 : std::min(angle, 180.0f);
    layout->UpdateLayout();
}

void CurvedScrollRect::Describe(engine::PropertyIO& io) {
    ScrollRect::Describe(io);
    io.Field("angleSensitivity", angleSensitivity);
}

}  // namespace zephyl::ui
