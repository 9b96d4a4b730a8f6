#pragma once

#include <string_view>

#include "platform/engine/Weak.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Signal.h"

namespace zephyl::engine {
class Element;
}

namespace zephyl::ui {

class ToggleGroup;

// An on/off switch; a tap flips it. The `graphic` element (a check mark) is
// shown exactly while it is on. In a group, turning one on turns the others
// off first, each with its own value callback, and then this one's callback
// runs; in a group that does not allow switching off, the one that is on stays
// on when tapped or switched off from code.
class Toggle : public Selectable, public ClickHandler {
public:
    static constexpr std::string_view kTypeName = "Toggle";

    // Called with the new state, only when the state changed.
    Signal<bool> onValueChanged;

    bool IsOn() const { return isOn_; }
    // Changes the state as a tap would, callbacks included.
    void SetIsOn(bool on) { Set(on, true); }
    // Changes the state without any callback (the group's rule still holds).
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }

    ToggleGroup* Group() const { return group_.Get(); }
    void SetGroup(ToggleGroup* group);
    engine::Element* GetGraphic() const { return graphic_.Get(); }
    void SetGraphic(engine::Element* graphic);

    void OnPointerClick(const PointerEvent& event) override;
    void Describe(engine::PropertyIO& io) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ToggleGroup;

    void Set(bool on, bool notify);
    void ShowGraphic();
    bool InActiveGroup() const;

    bool isOn_ = false;
    engine::Weak<ToggleGroup> group_;
    engine::Weak<engine::Element> graphic_;
};

}  // namespace zephyl::ui
