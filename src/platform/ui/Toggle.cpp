/*
 * Keeps a switch's state, its graphic and its group in step. Taps, SetIsOn and
 * SetIsOnWithoutNotify all end in Set, which may refuse to switch off and otherwise updates the
 * graphic, the group and the listeners in that order. Group membership follows activity: enabling
 * joins and disabling leaves.
 */
#include "platform/ui/Toggle.h"

#include "platform/engine/Element.h"
#include "platform/engine/PropertyIO.h"
#include "platform/ui/ToggleGroup.h"

namespace zephyl::ui {

void Toggle::SetGroup(ToggleGroup* group) {
    if (group_.Get() == group) return;
    if (ToggleGroup* old = group_.Get()) old->Leave(*this);
    group_ = group;
    // An inactive toggle only remembers the group here; OnEnable joins it later.
    if (group && IsActive()) {
        group->Join(*this);
        if (isOn_) group->NotifyToggleOn(*this, true);
    }
}

void Toggle::SetGraphic(engine::Element* graphic) {
    graphic_ = graphic;
    ShowGraphic();
}

bool Toggle::InActiveGroup() const {
    const ToggleGroup* group = group_.Get();
    return group && group->IsActive() && IsActive();
}

void Toggle::Set(bool on, bool notify) {
    if (isOn_ == on) return;
    if (!on && InActiveGroup() && !group_->AllowSwitchOff()) {
        bool another = false;
        for (Toggle* t : group_->ActiveToggles()) another |= t != this;
        if (!another) return;  // the group keeps one on
    }
    // Must be stored before the group is told: NotifyToggleOn calls Set(false) on the others, and
    // in a group that forbids switching off they may go off only because ActiveToggles already
    // lists this one.
    isOn_ = on;
    ShowGraphic();
    GetElement().MarkChanged();
    if (on && InActiveGroup()) group_->NotifyToggleOn(*this, notify);
    if (notify) onValueChanged.Raise(*this, "onValueChanged", on);
}

void Toggle::ShowGraphic() {
    if (engine::Element* graphic = graphic_.Get()) graphic->SetActive(isOn_);
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (AcceptsInput()) SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
    ShowGraphic();
    if (ToggleGroup* group = group_.Get()) group->Join(*this);
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    if (ToggleGroup* group = group_.Get()) group->Leave(*this);
}

void Toggle::Describe(engine::PropertyIO& io) {
    Selectable::Describe(io);
    io.Field("isOn", isOn_);
    io.Ref("group", group_);
    io.Ref("graphic", graphic_);
}

}  // namespace zephyl::ui
