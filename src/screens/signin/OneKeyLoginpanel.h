#pragma once

#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Weak.h"
#include "screenmanager/ScreenNames.h"

namespace zephyl {

namespace ui {
class Button;
class Text;
class Toggle;
}  // namespace ui

// Sign-in with the number the carrier confirms for the SIM, without typing: the number, the
// login button, a link to sign in with another number, the agreement tick box with its two links,
// and a close button. The number is read from the store once, when the screen is first shown; the
// sign-in flow closes the screen after a successful sign-in.
class OneKeyLoginpanel final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = ScreenName::OneKeyLoginpanel;

    void Describe(engine::PropertyIO& io) override;

protected:
    void OnFirstShow() override;

private:
    engine::Weak<ui::Button> btn_login;
    engine::Weak<ui::Button> btn_otherphone;
    engine::Weak<ui::Text> phoneNumText;
    engine::Weak<ui::Button> btn_privacy;
    engine::Weak<ui::Button> btn_close;
    engine::Weak<ui::Button> btn_policy;
    engine::Weak<ui::Toggle> xieyi_toggle;
};

}  // namespace zephyl
