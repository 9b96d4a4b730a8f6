#include "screens/signin/SignInConsentScreen.h"

#include "bridge/HostMethods.h"
#include "bridge/NativeBridgeManager.h"
#include "platform/engine/Engine.h"
#include "screenmanager/UIManager.h"
#include "store/DataManager.h"

namespace zephyl {

void SignInConsentScreen::OnAgree() {
    DataManager& store = *DataManager::instance;
    if (store.has_login) {
        UIManager::instance->HideUI(screenName_, false);
        return;
    }
    // The development editor has no host to start and to answer with the device identifier.
    if (GetEngine().Services().Platform() == engine::RuntimePlatform::WindowsEditor) {
        store.LoginByDevice();
        return;
    }
    NativeBridgeManager::instance->NativeCallNoArgs(HostMethod::agreePrivateInfo);
}

void SignInConsentScreen::OnDecline() { GetEngine().Services().Quit(); }

}  // namespace zephyl
