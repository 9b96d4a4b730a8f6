/*
 * Holds the actions the login screens share, each working through the global managers and keeping
 * no state. The carrier sign-in checks the agreement first, then whether a number is stored.
 */
#include "screens/signin/SignInShortcuts.h"

#include "bridge/HostMethods.h"
#include "bridge/NativeBridgeManager.h"
#include "core/DataKeys.h"
#include "screenmanager/ScreenNames.h"
#include "screenmanager/UIManager.h"
#include "store/DataManager.h"

namespace zephyl {

void OpenPrivacyPolicy() { UIManager::instance->ShowUI(ScreenName::Privacypanel, UILAYER::NOTICE); }

void OpenServiceAgreement() {
    UIManager::instance->ShowUI(ScreenName::ServiceAgreementpanel, UILAYER::NOTICE);
}

void SignInWithCarrierNumber(bool agreementTicked) {
    if (!agreementTicked) {
        OpenPrivacyPolicy();
        return;
    }
    // Any stored number counts, the empty text included.
    if (DataManager::instance->GetData(DataKey::DATAKEY_PHONENUMBER)) {
        // This only starts the authorisation; nothing is signed in when the function returns.
        NativeBridgeManager::instance->NativeCallNoArgs(HostMethod::openLoginAuth);
        return;
    }
    UIManager::instance->ShowTipsWindow(
        "没有获取到有效SIM卡信息,请使用其它手机号码登录", "",
        [] {
            // Hidden by name, since the phone login screen can start this too.
            UIManager::instance->HideUI(ScreenName::OneKeyLoginpanel, false);
            UIManager::instance->ShowUI(ScreenName::PhoneLoginpanel, UILAYER::UI_TOP);
        },
        false, nullptr);
}

}  // namespace zephyl
