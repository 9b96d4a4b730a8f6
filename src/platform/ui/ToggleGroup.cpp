/*
 * Holds weak references to the member toggles and enforces the one-on rule by calling back into
 * them. Toggle::Set reports a switch-on through NotifyToggleOn, which switches the rest off
 * through the same Set, so the rule about the last one on is checked there and not here.
 */
#include "platform/ui/ToggleGroup.h"

#include <algorithm>

#include "platform/engine/PropertyIO.h"
#include "platform/ui/Toggle.h"

namespace zephyl::ui {

void ToggleGroup::Join(Toggle& toggle) {
    // Joining again changes nothing and keeps the first place, so OnEnable may repeat a join
    // already made by SetGroup.
    if (std::find(toggles_.begin(), toggles_.end(), engine::Weak<Toggle>(&toggle)) ==
        toggles_.end())
        toggles_.emplace_back(&toggle);
}

void ToggleGroup::Leave(const Toggle& toggle) {
    // Entries whose toggle no longer exists are swept out along with the one leaving.
    std::erase_if(toggles_,
                  [&](const engine::Weak<Toggle>& t) { return !t || t.Get() == &toggle; });
}

bool ToggleGroup::AnyTogglesOn() const { return GetFirstActiveToggle() != nullptr; }

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (const auto& t : toggles_)
        if (Toggle* toggle = t.Get(); toggle && toggle->IsOn()) on.push_back(toggle);
    return on;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    for (const auto& t : toggles_)
        if (Toggle* toggle = t.Get(); toggle && toggle->IsOn()) return toggle;
    return nullptr;
}

void ToggleGroup::NotifyToggleOn(const Toggle& on, bool notify) {
    // A copy: callbacks may make toggles join or leave.
    const std::vector<engine::Weak<Toggle>> toggles = toggles_;
    for (const auto& t : toggles) {
        Toggle* toggle = t.Get();
        if (toggle && toggle != &on && toggle->IsOn()) toggle->Set(false, notify);
    }
}

void ToggleGroup::SetAllTogglesOff() {
    const bool allowed = allowSwitchOff_;
    // Toggle::Set refuses to switch off the last toggle that is on while this is false, so it is
    // raised for the loop and the earlier value put back afterwards.
    allowSwitchOff_ = true;
    const std::vector<engine::Weak<Toggle>> toggles = toggles_;
    for (const auto& t : toggles)
        if (Toggle* toggle = t.Get()) toggle->SetIsOn(false);
    allowSwitchOff_ = allowed;
}

void ToggleGroup::OnFirstShow() {
    if (allowSwitchOff_ || toggles_.empty()) return;
    Toggle* first = GetFirstActiveToggle();
    if (!first) {
        if (Toggle* toggle = toggles_.front().Get()) toggle->SetIsOnWithoutNotify(true);
        return;
    }
    // The first toggle is on already, so this only switches off the later ones.
    NotifyToggleOn(*first, false);
}

void ToggleGroup::Describe(engine::PropertyIO& io) { io.Field("allowSwitchOff", allowSwitchOff_); }

}  // namespace zephyl::ui
