#include "screens/signin/PhoneLoginpanel.h"

#include <string>

#include "net/AccountBodies.h"
#include "net/HttpManager.h"
#include "net/ServerPaths.h"
#include "platform/engine/Element.h"
#include "platform/engine/PropertyIO.h"
#include "platform/json/Json.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "screenmanager/ScreenNames.h"
#include "screenmanager/UIManager.h"
#include "screens/ScreenRegistry.h"
#include "screens/signin/PhoneLoginRules.h"
#include "screens/signin/SignInShortcuts.h"
#include "store/DataManager.h"

namespace zephyl {

ZEPHYL_REGISTER_SCREEN(PhoneLoginpanel)

namespace {

void Send(std::string_view path, const json::Json& body) {
    HttpManager::instance->HttpPostToServer(path, body, true);
}

}  // namespace

void PhoneLoginpanel::Describe(engine::PropertyIO& io) {
    io.Ref("btn_onekeyLogin", btn_onekeyLogin);
    io.Ref("btn_close", btn_close);
    io.Ref("phoneNumberInput", phoneNumberInput);
    io.Ref("otpNumberInput", otpNumberInput);
    io.Ref("btn_getcode", btn_getcode);
    io.Ref("btn_otplogin", btn_otplogin);
    io.Ref("inputotp_phonenumber", inputotp_phonenumber);
    io.RefList("inputedOtpList", inputedOtpList);
    io.Ref("countDownLable", countDownLable);
    io.Ref("getOTP_obj", getOTP_obj);
    io.Ref("inputOTP_obj", inputOTP_obj);
    io.Ref("btn_privacy", btn_privacy);
    io.Ref("btn_policy", btn_policy);
    io.Ref("xieyi_toggle", xieyi_toggle);
}

void PhoneLoginpanel::OnFirstShow() {
    btn_close->onClick.AddListener([this] { Close(); });
    btn_getcode->onClick.AddListener([this] { RequestCode(); });
    btn_onekeyLogin->onClick.AddListener([this] { SignInWithCarrierNumber(Agreed()); });
    btn_otplogin->onClick.AddListener([this] { SignIn(); });
    // Enter in a page's field is that page's button, pressed as a tap would press it.
    phoneNumberInput->onSubmit.AddListener([this](const std::string&) { btn_getcode->Press(); });
    otpNumberInput->onSubmit.AddListener([this](const std::string&) { btn_otplogin->Press(); });
    phoneNumberInput->onValueChanged.AddListener(
        [this](const std::string& number) { inputotp_phonenumber->SetText(number); });
    otpNumberInput->onValueChanged.AddListener(
        [this](const std::string& code) { ShowDigits(code); });
    btn_policy->onClick.AddListener(OpenServiceAgreement);
    btn_privacy->onClick.AddListener(OpenPrivacyPolicy);
    // Each page is there to take what its input asks for: typing starts at once.
    phoneNumberInput->ActivateInputField();
}

void PhoneLoginpanel::OnFrame(float dt) {
    if (!is_countdown) return;
    _countDownTime -= dt;
    // Set before the flag is dropped, so the last frame, with the time at or below 0, still clears
    // the line.
    countDownLable->SetText(CountDownLine(_countDownTime));
    if (_countDownTime <= 0) is_countdown = false;
}

bool PhoneLoginpanel::Agreed() const { return xieyi_toggle->IsOn(); }

void PhoneLoginpanel::Close() {
    // Back from the code page keeps the typed number and the running count-down.
    if (inputOTP_obj->ActiveSelf()) {
        // The page is activated before its input is given the focus.
        getOTP_obj->SetActive(true);
        inputOTP_obj->SetActive(false);
        phoneNumberInput->ActivateInputField();
        return;
    }
    // Reached only from the number page: closing there leads back to the one-key login.
    UIManager::instance->HideUI(kTypeName, false);
    UIManager::instance->ShowUI(ScreenName::OneKeyLoginpanel, UILAYER::UI_TOP);
}

void PhoneLoginpanel::RequestCode() {
    if (!Agreed()) {
        OpenPrivacyPolicy();
        return;
    }
    const std::string& number = phoneNumberInput->GetText();
    if (!IsCompletePhoneNumber(number)) return;
    if (is_countdown) {
        // Back from the code page during the count-down: the same number leads there again, to
        // the code already on its way, and nothing is sent.
        if (number == codeRequestedFor_) ShowCodePage();
        return;
    }
    is_countdown = true;
    _countDownTime = kCodeRequestPause;
    codeRequestedFor_ = number;
    ShowCodePage();
    // Whatever the server answers, the code page stays: a failed request is retried after the
    // count-down.
    Send(ServerPath::captchaObtain, CaptchaBody(number));
}

void PhoneLoginpanel::ShowCodePage() {
    getOTP_obj->SetActive(false);
    inputOTP_obj->SetActive(true);
    // The code is typed into one input under the digit boxes, which also takes their taps.
    otpNumberInput->ActivateInputField();
}

void PhoneLoginpanel::SignIn() {
    const std::string& code = otpNumberInput->GetText();
    // Unlike in RequestCode, the input is checked first: a code of 3 characters does nothing,
    // whether or not the box is ticked.
    if (!IsCompleteCode(code)) return;
    if (!Agreed()) {
        OpenPrivacyPolicy();
        return;
    }
    Send(ServerPath::loginMobilePhone, PhoneLoginBody(DataManager::instance->GetLoginBaseInfo(),
                                                      phoneNumberInput->GetText(), code));
}

void PhoneLoginpanel::ShowDigits(const std::string& code) {
    // Exactly one text per box comes back, blank past the code's end, so deleting a character also
    // clears its box.
    const std::vector<std::string> digits = DigitBoxTexts(code, inputedOtpList.size());
    for (std::size_t i = 0; i < inputedOtpList.size(); ++i) inputedOtpList[i]->SetText(digits[i]);
}

}  // namespace zephyl
