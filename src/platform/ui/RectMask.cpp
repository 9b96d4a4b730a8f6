/*
 * Registers the element's clip with the drawing system while enabled, keyed by this component.
 */
#include "platform/ui/RectMask.h"

#include "platform/ui/UiSystem.h"

namespace zephyl::ui {

void RectMask::OnEnable() { UiSystem::Of(*this).Drawing().AddClip(*this, GetElement()); }

void RectMask::OnDisable() { UiSystem::Of(*this).Drawing().RemoveClip(*this); }

}  // namespace zephyl::ui
