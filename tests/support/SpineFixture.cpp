#include "SpineFixture.h"

#include <thread>

#include "StartupTree.h"
#include "TestFiles.h"
#include "TestScreens.h"
#include "net/Const.h"
#include "net/HttpReceiveEventArgs.h"
#include "net/RsaKeySettings.h"
#include "net/WebData.h"

namespace zephyl::testing_support {

namespace {

void ResetProcessState() {
    Const::desKey.clear();
    WebData::webSendIndex = 1;
    RsaKeySettings::RsaPublicKeyPem.clear();
    RsaKeySettings::RsaPrivateKeyPem.clear();
}

}  // namespace

SpineFixture::SpineFixture()
    : SpineFixture(std::string(ZEPHYL_SOURCE_DIR) + "/tests/fixtures/screens") {}

SpineFixture::SpineFixture(const std::string& assetsRoot)
    : log_([this](engine::EngineLog::Level level, std::string_view line) {
          if (level == engine::EngineLog::Level::Error) errors_.emplace_back(line);
      }),
      resources(assetsRoot),
      views(resources, registry) {
    registry.Register<ProbeScreen>();
    registry.Register<FakeTipsPanel>();
    registry.Register<FakeWindow>();
    services.settings.ApiBaseUrl = "https://api.test";
    services.settings.RsaPublicKeyPem = ReadFixtureLine("test-rsa4096-public.pem");
    services.settings.RsaPrivateKeyPem = ReadFixtureLine("test-rsa4096-private.pem");
    services.preferences = &preferences;
    services.httpClient = &http;
    services.host = &host;
    services.views = &views;
    AppServices::Install(&services);
    ResetProcessState();
    NewEngine();
}

SpineFixture::~SpineFixture() {
    engine_.reset();
    AppServices::Install(nullptr);
    ResetProcessState();
}

void SpineFixture::NewEngine() {
    engine_ = std::make_unique<engine::Engine>(&log_);
    engine_->Services().SetPlatform(engine::RuntimePlatform::Android);
    engine_->Services().SetDevice("Pixel 7", "Android OS 14 / API-34 (UQ1A.240105.004)",
                                  "platform-device-id");
}

void SpineFixture::StartApp() { engine_->Scene().AdoptChild(BuildStartupTree()); }

void SpineFixture::Step(int frames) {
    for (int i = 0; i < frames; ++i) engine_->Step(1.0f / 60.0f);
}

bool SpineFixture::StepUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

void SpineFixture::Restart() {
    engine_.reset();
    ResetProcessState();
    NewEngine();
    StartApp();
}

std::vector<std::string> SpineFixture::ScreensIn(const std::string& layerName) {
    std::vector<std::string> names;
    engine::Element* container = engine_->Scene().FindPath("Startup/UIRoot/" + layerName);
    if (!container) return names;
    for (std::size_t i = 0; i < container->ChildCount(); ++i)
        if (!container->Child(i)->DestroyPending()) names.push_back(container->Child(i)->Name());
    return names;
}

void EventRecorder::Subscribe() {
    GameEventManager::instance->AddEventListener(eventId_, {this, &EventRecorder::OnEvent});
}

void EventRecorder::OnEvent(EventSender /*sender*/, const EventArgs* args) {
    if (auto* phone = dynamic_cast<const EVENT_GETPHONEINFOEventArgs*>(args))
        seen.push_back(phone->result);
    else if (auto* auth = dynamic_cast<const EVENT_ONEKEYLOGINAUTHEventArgs*>(args))
        seen.push_back(auth->result);
    else if (auto* oaid = dynamic_cast<const EVENT_GETOAID_CALLBACK_Args*>(args))
        seen.push_back(oaid->result);
    else if (auto* closed = dynamic_cast<const UIEVENT_CLOSE_UIEventArgs*>(args))
        seen.push_back(closed->uipanel);
    else if (auto* http = dynamic_cast<const HttpReceiveEventArgs*>(args))
        seen.push_back(http->webData->url);
    else
        seen.push_back("");
}

}  // namespace zephyl::testing_support
