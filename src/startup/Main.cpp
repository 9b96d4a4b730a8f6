#include "core/Main.h"

#include "bridge/NativeBridgeManager.h"
#include "core/AppServices.h"
#include "core/DataKeys.h"
#include "core/DataManager.h"
#include "core/EventIds.h"
#include "core/LogManager.h"
#include "net/HttpManager.h"
#include "net/RsaKeySettings.h"
#include "net/ServerPaths.h"
#include "platform/engine/Engine.h"
#include "screenmanager/ScreenNames.h"
#include "screenmanager/UIManager.h"

namespace zephyl {

void Main::OnCreate() {
    const AppServices& services = AppServices::Current();
    // The envelope reads its two keys from here on every RSA call.
    RsaKeySettings::RsaPublicKeyPem = services.settings.RsaPublicKeyPem;
    RsaKeySettings::RsaPrivateKeyPem = services.settings.RsaPrivateKeyPem;

    // Usage analytics and performance reporting: our engine collects and sends nothing, so there
    // is nothing to switch off.

    CreateManagers();
    OnMessage("CheckKeyboard", [this](std::string_view) { CheckKeyboard(); });
    DataManager::instance->SaveData(
        std::string(DataKey::DATAKEY_CreateChatUrl),
        services.settings.ServerAddress(ServerPath::createChatCompletion), true, true);
}

void Main::CreateManagers() {
    const AppServices& services = AppServices::Current();
    // A root of its own, so that it outlives any replacement of the start-up view. Each manager
    // registers its instance as it is added, before the next one is created: the bridge already
    // logs while it is created, and the store mirrors through the bridge.
    engine::Element& managers = GetEngine().CreateRoot("managers");
    managers.CreateChild("LogManager").AddComponent<LogManager>();
    managers.CreateChild("httpManager").AddComponent<HttpManager>(*services.httpClient);
    managers.CreateChild("dataManager").AddComponent<DataManager>(*services.preferences);
    managers.CreateChild("eventManager").AddComponent<GameEventManager>();
    managers.CreateChild("NativeBridgeManager").AddComponent<NativeBridgeManager>(*services.host);
}

void Main::OnFirstShow() {
    subscriptions_.Add(EventId::HTTPEVENT_RECEIVE, this, &Main::OnHttpReceiveEvent);
    subscriptions_.Add(EventId::EVENT_GETPHONEINFOSDKCALLBACK, this, &Main::OnGetPhoneCallBack);
    subscriptions_.Add(EventId::EVENT_GETOAID_CALLBACK, this, &Main::OnGetOaidCallBack);
    subscriptions_.Add(EventId::EVENT_ONEKEYLOGINAUTHSDKCALLBACK, this,
                       &Main::OnOnekeyLoginSDKCallBack);

    // Any stored credential counts, the empty text included.
    if (DataManager::instance->GetData(DataKey::Authorization))
        DataManager::instance->LoginByDevice();
    else
        UIManager::instance->ShowUI(ScreenName::Privacypanel, UILAYER::NOTICE);
}

void Main::OnApplicationPause(bool paused) {
    if (paused) has_showVip = false;
}

}  // namespace zephyl
