#pragma once

#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Weak.h"

namespace zephyl::ui {

class Toggle;

// Keeps at most one of its toggles on. Toggles join by naming the group; the
// group lists them in the order they joined (enabled). Unless switching off
// is allowed, one toggle stays on: when the group is first shown with none on,
// the first is turned on, and with several on only the first stays on (both
// without callbacks, as the stored view's own state).
class ToggleGroup : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "ToggleGroup";

    bool AllowSwitchOff() const { return allowSwitchOff_; }
    void SetAllowSwitchOff(bool allow) { allowSwitchOff_ = allow; }

    bool AnyTogglesOn() const;
    // The toggles that are on, in the order they joined.
    std::vector<Toggle*> ActiveToggles() const;
    Toggle* GetFirstActiveToggle() const;
    const std::vector<engine::Weak<Toggle>>& Toggles() const { return toggles_; }
    // Turns every toggle off, with callbacks, even when switching off is not allowed.
    void SetAllTogglesOff();

    void Describe(engine::PropertyIO& io) override;

protected:
    void OnFirstShow() override;

private:
    friend class Toggle;

    void Join(Toggle& toggle);
    void Leave(const Toggle& toggle);
    // `on` was turned on: every other toggle goes off.
    void NotifyToggleOn(const Toggle& on, bool notify);

    bool allowSwitchOff_ = false;
    std::vector<engine::Weak<Toggle>> toggles_;
};

}  // namespace zephyl::ui
