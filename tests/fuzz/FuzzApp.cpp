#include "FuzzApp.h"

#include <functional>
#include <memory>
#include <string_view>

#include "TestFiles.h"
#include "bridge/HostMethods.h"
#include "core/DataKeys.h"
#include "net/Const.h"
#include "net/PemKeys.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/Rsa.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Element.h"
#include "platform/engine/Resources.h"
#include "platform/engine/ViewLoader.h"
#include "platform/ui/Text.h"
#include "screenmanager/UIManager.h"
#include "screens/ScreenRegistry.h"
#include "startup/StartupView.h"
#include "store/DataManager.h"

namespace zephyl::fuzzing {

namespace {

const std::string& AppKeyPem() {
    static const std::string pem = testing_support::ReadFixtureLine("test-rsa1024-private.pem");
    return pem;
}

// Every key of the store (DataKeys.h).
constexpr std::string_view kStoreKeys[] = {
    DataKey::Authorization,       DataKey::DATAKEY_CreateChatUrl,
    DataKey::DATAKEY_OAID,        DataKey::DATAKEY_PHONENUMBER,
    DataKey::DATAKEY_USERINFO,    DataKey::DATAKEY_USERCHARGEINFO,
    DataKey::DATAKEY_PERSONALITY, DataKey::DATAKEY_BIRTHDAY,
    DataKey::DATAKET_USERGENDER,  DataKey::DATAKEY_XINGDONGVALUE,
    DataKey::DATAKEY_AGREEMENT,   DataKey::DATAKEY_NEEDGUIDE,
    DataKey::DATAKEY_SHOPITEM,    DataKey::DATAKET_C_READARTICLEID,
};

// Host methods that change nothing, here or in the host: questions, which the recording host
// answers from its table, and a value stored, whose change the store shows.
bool IsQuestion(std::string_view method) {
    for (std::string_view question :
         {HostMethod::isKeyboardEnabled, HostMethod::isKeyboardSelected, HostMethod::getAndroidId,
          HostMethod::getTextToClipboard, HostMethod::saveData})
        if (method == question) return true;
    return false;
}

// The app's stored views, read and parsed once for every app built: two thirds of building one.
engine::ViewLoader& SharedViews() {
    static engine::Resources resources(std::string(ZEPHYL_SOURCE_DIR) + "/assets");
    static engine::ComponentRegistry registry;
    static engine::ViewLoader views = [] {
        RegisterStartupComponents(registry);
        RegisterScreens(registry);
        return engine::ViewLoader(resources, registry);
    }();
    return views;
}

void Mix(std::size_t& hash, std::size_t value) {
    hash ^= value + 0x9e3779b97f4a7c15u + (hash << 6) + (hash >> 2);
}

// Every element with whether it is active and how many components it has.
void Walk(const engine::Element& element, std::size_t& count, std::size_t& hash) {
    ++count;
    Mix(hash, std::hash<std::string>{}(element.Name()));
    Mix(hash, element.ActiveSelf());
    Mix(hash, element.Components().size());
    for (std::size_t i = 0; i < element.ChildCount(); ++i) Walk(*element.Child(i), count, hash);
}

void GatherTexts(const engine::Element& element, std::vector<engine::Weak<ui::Text>>& texts) {
    for (const auto& component : element.Components())
        if (auto* text = dynamic_cast<ui::Text*>(component.get())) texts.emplace_back(text);
    for (std::size_t i = 0; i < element.ChildCount(); ++i) GatherTexts(*element.Child(i), texts);
}

}  // namespace

FuzzApp& FuzzApp::ForInput() {
    static std::unique_ptr<FuzzApp> app;
    // The app of the last input goes first: there is one app in the process at a time.
    if (app && !app->Unchanged()) app.reset();
    if (!app) app.reset(new FuzzApp);
    return *app;
}

const crypto::Bytes& FuzzApp::AesKey() {
    static const crypto::Bytes key = {'f', 'u', 'z', 'z', 'k', 'e', 'y', '0',
                                      '1', '2', '3', '4', '5', '6', '7', '8'};
    return key;
}

const std::string& FuzzApp::HandedOutKey() {
    static const std::string header = [] {
        const crypto::RsaPrivateKey key = ReadPemPrivateKey(AppKeyPem());
        return crypto::Base64Encode(crypto::RsaEncryptPkcs1({key.modulus, key.exponent}, AesKey()));
    }();
    return header;
}

FuzzApp::FuzzApp() {
    services.settings.RsaPrivateKeyPem = AppKeyPem();
    services.views = &SharedViews();
    StartOnScreen();
    // Main (the sign-in road) listens from the start; the shop and the keyboard trial listen
    // while they are open, and the home page opens its own on the way.
    for (const auto& [screen, layer] :
         {std::pair{"Mainpanel", UILAYER::UI_DEFUALT}, std::pair{"Vippanel", UILAYER::UI_MIDLE},
          std::pair{"TestKeyboardpanel", UILAYER::UI_TOP}})
        UIManager::instance->ShowUI(screen, layer);
    // What an answer handing out the key with a credential leaves (HttpManager).
    Const::desKey.assign(AesKey().begin(), AesKey().end());
    DataManager::instance->SaveData(std::string(DataKey::Authorization), "Bearer fuzz", true, true);
    Step(3);
    host.calls.clear();
    errors_.clear();
    GatherTexts(Engine().Scene(), texts_);
    built_ = Measure();
}

FuzzApp::Footprint FuzzApp::Measure() {
    Footprint footprint;
    footprint.inFlight = http.InFlight();
    footprint.aesKey = Const::desKey;
    for (std::string_view key : kStoreKeys)
        footprint.stored.push_back(DataManager::instance->GetData(key));
    footprint.signedIn = DataManager::instance->has_login;
    Walk(Engine().Scene(), footprint.elements, footprint.hash);
    for (const engine::Weak<ui::Text>& text : texts_)
        Mix(footprint.hash, text ? std::hash<std::string>{}(text->GetText()) : 0);
    return footprint;
}

bool FuzzApp::Unchanged() {
    bool hostCalled = false;
    for (const testing_support::RecordingHost::Recorded& call : host.calls)
        hostCalled |= !IsQuestion(call.method);
    host.calls.clear();
    errors_.clear();
    http.ForgetCompleted();
    return !hostCalled && Measure() == built_;
}

}  // namespace zephyl::fuzzing
