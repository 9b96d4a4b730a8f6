#include "startup/Main.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "bridge/HostMethods.h"
#include "bridge/KeyboardState.h"
#include "bridge/NativeBridgeManager.h"
#include "core/AppServices.h"
#include "core/DataKeys.h"
#include "core/EventArgs.h"
#include "core/EventIds.h"
#include "core/LogManager.h"
#include "core/Utils.h"
#include "net/AccountAnswer.h"
#include "net/AccountBodies.h"
#include "net/AnswerRoutes.h"
#include "net/HttpManager.h"
#include "net/RsaKeySettings.h"
#include "net/ServerPaths.h"
#include "platform/engine/Engine.h"
#include "platform/json/Json.h"
#include "screenmanager/ScreenNames.h"
#include "screenmanager/UIManager.h"
#include "store/DataManager.h"

namespace zephyl {

using json::Json;

namespace {

// Host callbacks are JSON objects {"code": 0, "result": "..."}, and some results are JSON texts
// themselves. Neither is quoted in the message: they carry phone numbers and carrier tokens.
constexpr std::string_view kNetworkFailedText = "网络连接失败，请检查网络后重试";

Json ParseHostText(std::string_view text) {
    std::optional<Json> parsed = json::Parse(text);
    if (!parsed) throw std::runtime_error("sign-in flow: a host answer is not JSON");
    return std::move(*parsed);
}

bool HostSucceeded(const Json& answer) {
    const Json* code = json::Member(answer, "code");
    return code && json::ReadInt32(*code) == 0;
}

std::string HostResult(const Json& answer) {
    const Json* result = json::Member(answer, "result");
    return result ? json::TextOf(*result) : std::string();
}

// The answer's `data`; a null value when it has none, which is stored as the empty text.
Json DataOf(const Json& answer) {
    const Json* data = json::Member(answer, "data");
    return data ? *data : Json();
}

// Builds of the audit channel always ask the carrier for the number of a user without one; other
// channels only when the server's strategy asks for it.
bool TakesOneKeyPath(const Json& data) {
    if (json::Member(data, "phone_number")) return false;
    const Json* strategy = json::Member(data, "strategy");
    return (strategy && json::Member(*strategy, "is_need_one_click_login")) ||
           kChannelId.starts_with("InternalAudit");
}

void SavePhoneNumber(const Json& number, bool persistent) {
    DataManager::instance->SaveData(std::string(DataKey::DATAKEY_PHONENUMBER), json::TextOf(number),
                                    persistent, persistent);
}

void SaveUserRecord(const Json& data) {
    DataManager::instance->SaveData(std::string(DataKey::DATAKEY_USERINFO), json::Serialize(data),
                                    true, false);
}

void OpenHomePage() {
    UIManager::instance->ShowUI(ScreenName::Mainpanel, UILAYER::UI_DEFUALT);
    UIManager::instance->ShowUI(ScreenName::Bottompanel, UILAYER::UI_OPERATE);
}

void RaiseWithoutRecord(std::string_view eventId) {
    GameEventManager::instance->DispatchEvent(eventId, nullptr, nullptr);
}

}  // namespace

void Main::OnCreate() {
    const AppServices& services = AppServices::Current();
    // The envelope reads its two keys from here on every RSA call.
    RsaKeySettings::RsaPublicKeyPem = services.settings.RsaPublicKeyPem;
    RsaKeySettings::RsaPrivateKeyPem = services.settings.RsaPrivateKeyPem;

    // Usage analytics and performance reporting: our engine collects and sends nothing, so there
    // is nothing to switch off.

    CreateManagers();
    // From creation on, as the bridge takes the host's callbacks from its creation on.
    subscriptions_.Add(EventId::EVENT_OPENVIP_CALLBACK, this, &Main::OnOpenVipCallBack);
    OnMessage("CheckKeyboard", [this](std::string_view) { CheckKeyboard(); });
    DataManager::instance->SaveData(
        std::string(DataKey::DATAKEY_CreateChatUrl),
        services.settings.ServerAddress(ServerPath::createChatCompletion), true, true);
}

void Main::CreateManagers() {
    const AppServices& services = AppServices::Current();
    // A root of its own, so that it outlives any replacement of the start-up view. Each manager
    // registers its instance as it is added, before the next one is created: the bridge already
    // logs while it is created, and the store mirrors through the bridge. The transport is handed
    // the store, so the store's component is added first; the elements keep their order.
    engine::Element& managers = GetEngine().CreateRoot("managers");
    managers.CreateChild("LogManager").AddComponent<LogManager>();
    engine::Element& httpManager = managers.CreateChild("httpManager");
    DataManager& store =
        managers.CreateChild("dataManager").AddComponent<DataManager>(*services.preferences);
    httpManager.AddComponent<HttpManager>(*services.httpClient, store, services.settings);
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

// The sign-in flow: what happens after sign-in answers, membership-status answers and the
// host's sign-in callbacks.
void Main::OnHttpReceiveEvent(EventSender /*sender*/, const EventArgs* args) {
    RouteAnswer(*this, args,
                {
                    {ServerPath::loginDevice, &Main::OnDeviceSignIn},
                    {ServerPath::userUpdate, &Main::OnProfileUpdate},
                    {ServerPath::membershipStatus, &Main::OnMembershipStatus},
                    {ServerPath::loginOneClick, &Main::OnOneKeySignIn},
                    {ServerPath::loginMobilePhone, &Main::OnPhoneSignIn},
                });
}

void Main::OnProfileUpdate(const WebData& /*w*/) {
    // Only the arrival counts: the questionnaire closes whatever the server said.
    UIManager::instance->HideUI(ScreenName::Characteristicpanel, false);
}

void Main::OnDeviceSignIn(const WebData& w) {
    // Failed in transport, refused by the server, or an answer that could not be decrypted.
    if (w.errCode || w.errMessage) return OnDeviceSignInFailed();
    const Json answer = ParseAnswer(w.receivedData);
    if (ReadCode(answer) != 0) return;
    const Json data = DataOf(answer);
    SaveUserRecord(data);
    DataManager::instance->has_login = true;

    if (TakesOneKeyPath(data)) {
        // The development editor has no host to answer with the phone information.
        if (GetEngine().Services().Platform() == engine::RuntimePlatform::WindowsEditor) {
            UIManager::instance->HideUI(ScreenName::Privacypanel, false);
            UIManager::instance->ShowUI(ScreenName::OneKeyLoginpanel, UILAYER::UI_TOP);
        }
        NativeBridgeManager::instance->NativeCallNoArgs(HostMethod::getPhoneInfo);
        OpenHomePage();
    } else {
        if (const Json* number = json::Member(data, "phone_number")) SavePhoneNumber(*number, true);
        OpenHomePage();
        UIManager::instance->HideUI(ScreenName::ServiceAgreementpanel, false);
    }
    RaiseWithoutRecord(EventId::EVENT_USERINFOUPDATE);
}

void Main::OnDeviceSignInFailed() {
    // Without a stored credential the sign-in came from the consent screen, whose agree button
    // tries again.
    if (!DataManager::instance->GetData(DataKey::Authorization)) {
        UIManager::instance->ShowUI(ScreenName::Privacypanel, UILAYER::NOTICE);
        return;
    }
    // A later start has nothing on screen yet. A tap beside the dialog tries again as well:
    // closing it would leave the screen empty.
    const auto retry = [] { DataManager::instance->LoginByDevice(); };
    UIManager::instance->ShowTipsWindow(std::string(kNetworkFailedText), "", retry, false, retry);
}

void Main::OnMembershipStatus(const WebData& w) {
    const Json answer = ParseAnswer(w.receivedData);
    const bool succeeded = ReadCode(answer) == 0;
    const Json data = DataOf(answer);
    if (const Json* expire = json::Member(data, "expire_time"); succeeded && expire) {
        DataManager::instance->SaveData(std::string(DataKey::DATAKEY_USERCHARGEINFO),
                                        json::Serialize(data), true, false);
        const std::optional<std::int64_t> expireTime = json::ReadInt64(*expire);
        if (!expireTime)
            throw std::runtime_error("membership status: expire_time is not a 64-bit integer");
        if (*expireTime > Utils::Time2Stamp(Utils::Now(GetEngine().Services()))) {
            RaiseWithoutRecord(EventId::EVENT_USERCHARGEINFOUPDATE);
            return;
        }
    }
    // A failure, no membership on record or an expired one: offer the shop once per foreground
    // period.
    if (!has_showVip) {
        has_showVip = true;
        UIManager::instance->ShowUI(ScreenName::Vippanel, UILAYER::UI_MIDLE);
    }
    RaiseWithoutRecord(EventId::EVENT_USERCHARGEINFOUPDATE);
}

void Main::OnOneKeySignIn(const WebData& w) {
    const Json answer = ParseAnswer(w.receivedData);
    if (ReadCode(answer) != 0) return;
    const Json data = DataOf(answer);
    SaveUserRecord(data);
    if (const Json* number = json::Member(data, "phone_number")) SavePhoneNumber(*number, true);
    FinishAccountSignIn();
}

void Main::OnPhoneSignIn(const WebData& w) {
    const Json answer = ParseAnswer(w.receivedData);
    if (ReadCode(answer) != 0) return;
    // The number the user typed is the one kept, whatever the answer's record says.
    const std::optional<Json> sent = w.sendData ? json::Parse(*w.sendData) : std::nullopt;
    const Json* number = sent ? json::Member(*sent, "phone_number") : nullptr;
    if (!number) throw std::logic_error("phone sign-in: the body sent has no phone_number");
    SavePhoneNumber(*number, true);
    SaveUserRecord(DataOf(answer));
    FinishAccountSignIn();
}

void Main::FinishAccountSignIn() {
    OpenHomePage();
    UIManager::instance->HideUI(ScreenName::OneKeyLoginpanel, false);
    UIManager::instance->HideUI(ScreenName::PhoneLoginpanel, false);
    // The home page was only brought to the front, not built again: tell it that the record and
    // the number changed, so that it stops offering to bind a number.
    RaiseWithoutRecord(EventId::EVENT_USERINFOUPDATE);
}

void Main::OnGetOaidCallBack(EventSender /*sender*/, const EventArgs* args) {
    const Json answer = ParseHostText(RecordOf<EVENT_GETOAID_CALLBACK_Args>(args).result);
    // Without an OAID the host is not ready; the user stays on the consent screen.
    if (!HostSucceeded(answer)) return;
    UIManager::instance->HideUI(ScreenName::ServiceAgreementpanel, false);
    DataManager::instance->SaveData(std::string(DataKey::DATAKEY_OAID), HostResult(answer), true,
                                    false);
    DataManager::instance->LoginByDevice();
}

void Main::OnGetPhoneCallBack(EventSender /*sender*/, const EventArgs* args) {
    const Json answer = ParseHostText(RecordOf<EVENT_GETPHONEINFOEventArgs>(args).result);
    if (HostSucceeded(answer)) {
        // Shown on the login screens until a sign-in confirms it; never persisted from here.
        const Json info = ParseHostText(HostResult(answer));
        if (const Json* number = json::Member(info, "number")) SavePhoneNumber(*number, false);
    }
    // With or without a number the one-key screen comes next: it offers the SMS sign-in instead.
    UIManager::instance->HideUI(ScreenName::Privacypanel, false);
    UIManager::instance->ShowUI(ScreenName::OneKeyLoginpanel, UILAYER::UI_TOP);
}

void Main::OnOnekeyLoginSDKCallBack(EventSender /*sender*/, const EventArgs* args) {
    const Json answer = ParseHostText(RecordOf<EVENT_ONEKEYLOGINAUTHEventArgs>(args).result);
    // A failed or cancelled authorisation leaves the one-key screen open for another try.
    if (!HostSucceeded(answer)) return;
    const Json authorisation = ParseHostText(HostResult(answer));
    const Json* token = json::Member(authorisation, "token");
    if (!token) throw std::runtime_error("one-key sign-in: the carrier answer has no token");
    HttpManager::instance->HttpPostToServer(
        ServerPath::loginOneClick,
        OneClickLoginBody(DataManager::instance->GetLoginBaseInfo(), json::TextOf(*token)), true);
}

void Main::OnOpenVipCallBack(EventSender /*sender*/, const EventArgs* /*args*/) {
    UIManager::instance->ShowUI(ScreenName::Vippanel, UILAYER::UI_MIDLE);
}

void Main::CheckKeyboard() {
    if (!AskKeyboardState().Ready())
        UIManager::instance->ShowUI(ScreenName::OpenKeyBoardpanel, UILAYER::NOTICE);
}

}  // namespace zephyl
