#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Weak.h"
#include "screenmanager/ScreenNames.h"

namespace zephyl {

namespace engine {
class Element;
}
namespace ui {
class Button;
class InputField;
class Text;
class Toggle;
}  // namespace ui

// Sign-in with a phone number and a code sent by SMS, on two pages: the number page, where the
// code is requested, and the code page, whose digit boxes mirror the code as it is typed. After a
// request another one waits 60 seconds of frame time (the count-down line shows the seconds
// left), whichever page is shown; the count-down belongs to this instance, so a screen opened
// again may request at once. During it, the number page's button leads back to the code page for
// the number the code went to, sending nothing. Every request needs the agreement box ticked,
// otherwise the user is sent to the privacy policy. Input that breaks the number or code rules is
// ignored silently; the answers are the sign-in flow's. Each page gives its input the focus as it
// is shown; the code is typed into one input that lies over the digit boxes and so takes their
// taps.
class PhoneLoginpanel final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = ScreenName::PhoneLoginpanel;

    void Describe(engine::PropertyIO& io) override;

protected:
    void OnFirstShow() override;
    void OnFrame(float dt) override;

private:
    void Close();
    void RequestCode();
    void ShowCodePage();
    void SignIn();
    void ShowDigits(const std::string& code);
    bool Agreed() const;

    engine::Weak<ui::Button> btn_onekeyLogin;
    engine::Weak<ui::Button> btn_close;
    engine::Weak<ui::InputField> phoneNumberInput;
    engine::Weak<ui::InputField> otpNumberInput;
    engine::Weak<ui::Button> btn_getcode;
    engine::Weak<ui::Button> btn_otplogin;
    engine::Weak<ui::Text> inputotp_phonenumber;
    std::vector<engine::Weak<ui::Text>> inputedOtpList;
    engine::Weak<ui::Text> countDownLable;
    engine::Weak<engine::Element> getOTP_obj;
    engine::Weak<engine::Element> inputOTP_obj;
    engine::Weak<ui::Button> btn_privacy;
    engine::Weak<ui::Button> btn_policy;
    engine::Weak<ui::Toggle> xieyi_toggle;

    float _countDownTime = 0;
    bool is_countdown = false;
    // The number the running count-down's code went to.
    std::string codeRequestedFor_;
};

}  // namespace zephyl
