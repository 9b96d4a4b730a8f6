#pragma once

#include <string_view>

#include "platform/engine/Weak.h"
#include "screenmanager/ScreenNames.h"
#include "screens/personal/PersonalSubScreen.h"

namespace zephyl {

namespace ui {
class Button;
class InputField;
}  // namespace ui

// The report screen: a reason typed into `input` and a confirm button. Without a reason a toast
// asks for one and the screen stays; with any reason (blanks too) the screen closes and a toast
// thanks the user. The reason goes nowhere: it is neither sent nor stored.
class Reportpanel final : public PersonalSubScreen {
public:
    static constexpr std::string_view kTypeName = ScreenName::Reportpanel;

    Reportpanel() : PersonalSubScreen(kTypeName) {}

    void Describe(engine::PropertyIO& io) override;

protected:
    void OnFirstShow() override;

private:
    void Confirm();

    engine::Weak<ui::InputField> input;
    engine::Weak<ui::Button> btn_confirm;
};

}  // namespace zephyl
