/*
 * Connects the one-key login screen's controls to their actions. Describe names the references
 * that OnFirstShow uses without a null test, so they must be bound before it runs. Signing in and
 * the legal links go to the shared shortcuts.
 */
#include "screens/signin/OneKeyLoginpanel.h"

#include <string>

#include "core/DataKeys.h"
#include "platform/engine/PropertyIO.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "screenmanager/ScreenNames.h"
#include "screenmanager/UIManager.h"
#include "screens/ScreenRegistry.h"
#include "screens/signin/SignInShortcuts.h"
#include "store/DataManager.h"

namespace zephyl {

ZEPHYL_REGISTER_SCREEN(OneKeyLoginpanel)

void OneKeyLoginpanel::Describe(engine::PropertyIO& io) {
    io.Ref("btn_login", btn_login);
    io.Ref("btn_otherphone", btn_otherphone);
    io.Ref("phoneNumText", phoneNumText);
    io.Ref("btn_privacy", btn_privacy);
    io.Ref("btn_close", btn_close);
    io.Ref("btn_policy", btn_policy);
    io.Ref("xieyi_toggle", xieyi_toggle);
}

void OneKeyLoginpanel::OnFirstShow() {
    btn_otherphone->onClick.AddListener([] {
        UIManager::instance->HideUI(kTypeName, false);
        UIManager::instance->ShowUI(ScreenName::PhoneLoginpanel, UILAYER::UI_TOP);
    });
    btn_close->onClick.AddListener([] { UIManager::instance->HideUI(kTypeName, false); });
    // The tick box is read at each tap, not when the listener is added.
    btn_login->onClick.AddListener([this] { SignInWithCarrierNumber(xieyi_toggle->IsOn()); });
    btn_policy->onClick.AddListener(OpenServiceAgreement);
    btn_privacy->onClick.AddListener(OpenPrivacyPolicy);
    // A missing number shows as empty text here, though SignInWithCarrierNumber treats missing and
    // empty differently.
    phoneNumText->SetText(
        DataManager::instance->GetData(DataKey::DATAKEY_PHONENUMBER).value_or(std::string()));
}

}  // namespace zephyl
