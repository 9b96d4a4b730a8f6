/*
 * Finds the nearest active control at or above the element hit and keeps it as the hovered one,
 * notifying controls only when that changes.
 */
#include "platform/ui/PointerHover.h"

#include "platform/engine/Element.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiSystem.h"

namespace zephyl::ui {

void PointerHover::MoveTo(engine::Vec2 screenPoint) {
    for (engine::Element* e = ui_.Drawing().HitTest(screenPoint); e; e = e->Parent())
        for (const auto& component : e->Components())
            if (auto* control = dynamic_cast<Selectable*>(component.get());
                control && control->IsActive())
                return SetOver(control);
    SetOver(nullptr);
}

void PointerHover::SetOver(Selectable* control) {
    Selectable* previous = over_.Get();
    if (previous == control) return;
    // Stored before the notifications, so code they run already sees the new control through
    // Over().
    over_ = control;
    if (previous) previous->SetPointerOver(false);
    if (control) control->SetPointerOver(true);
}

}  // namespace zephyl::ui
