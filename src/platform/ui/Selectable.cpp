#include "platform/ui/Selectable.h"

#include "platform/engine/Element.h"
#include "platform/engine/PropertyIO.h"

namespace zephyl::ui {

void Selectable::SetInteractable(bool interactable) {
    if (interactable_ == interactable) return;
    interactable_ = interactable;
    GetElement().MarkChanged();
    OnInteractableChanged();
}

void Selectable::Describe(engine::PropertyIO& io) { io.Field("interactable", interactable_); }

}  // namespace zephyl::ui
