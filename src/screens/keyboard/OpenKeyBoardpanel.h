#pragma once

#include <string_view>

#include "core/BusSubscriptions.h"
#include "core/GameEventManager.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Weak.h"
#include "screenmanager/ScreenNames.h"

namespace zephyl {

class EventArgs;

namespace ui {
class Button;
class Text;
}  // namespace ui

// Guides the user through making the keyboard usable: step one enables it in the system's
// input-method settings, step two selects it as the current input method; each step's button
// sends the user to the host's settings and can be pressed only while it is the step to take.
// The app learns the outcome only by asking the host again, so the screen raises
// KEYBOARDSTATUS_CHANGE every 0.3 seconds while it is active and reacts to it (as it does to any
// other raiser of that event) by asking afresh. It closes itself once the keyboard is enabled and
// selected, though never on first show: an already ready keyboard shows step two for one poll
// period first. The close button closes it at any time without asking the host. Either way
// UIManager announces the closing, on which the home page runs its profile check.
class OpenKeyBoardpanel final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = ScreenName::OpenKeyBoardpanel;

    void Describe(engine::PropertyIO& io) override;

    // The reaction to KEYBOARDSTATUS_CHANGE.
    void OnHander(EventSender sender, const EventArgs* args);

protected:
    void OnFirstShow() override;

private:
    engine::Routine Poll();
    void AskHost();
    void ShowSteps();
    void Close();

    engine::Weak<ui::Button> btn_enable;
    engine::Weak<ui::Text> btn_enable_text;
    engine::Weak<ui::Button> btn_select;
    engine::Weak<ui::Text> btn_select_text;
    engine::Weak<ui::Text> title_text;
    engine::Weak<ui::Button> btn_close;

    bool iskeyboard_enabled = false;
    bool iskeyboead_selected = false;
    BusSubscriptions subscriptions_;
};

}  // namespace zephyl
