/*
 * Passes an effect's change on to its element's graphic; without one, nothing happens.
 */
#include "platform/ui/MeshEffect.h"

#include "platform/engine/Element.h"
#include "platform/ui/Graphic.h"

namespace zephyl::ui {

void MeshEffect::SetVerticesDirty() {
    if (Graphic* graphic = GetElement().GetComponent<Graphic>()) graphic->SetVerticesDirty();
}

}  // namespace zephyl::ui
