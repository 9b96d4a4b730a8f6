/*
 * Wires the app's services to fakes and puts an engine under them, so that a test can start the
 * app, step its frames and read what it logged, sent or showed. The constructor fills `services`
 * and installs it before the first engine is made. Restart swaps only the engine, its picture
 * fetcher and the net state, so preferences, host calls, queued requests and logged errors carry
 * over.
 */
#include "SpineFixture.h"

#include "AppStartupView.h"
#include "TestFiles.h"
#include "TestScreens.h"
#include "core/EventRecordText.h"
#include "net/ProcessState.h"
#include "platform/ui/UiSystem.h"
#include "startup/StartupView.h"

namespace zephyl::testing_support {

SpineFixture::SpineFixture()
    : SpineFixture(std::string(ZEPHYL_SOURCE_DIR) + "/tests/fixtures/screens") {}

// The log's callback writes to errors_, and `views` is built from `resources` and `registry`, so
// those members must stay declared ahead of their users.
SpineFixture::SpineFixture(const std::string& assetsRoot)
    : log_([this](engine::EngineLog::Level level, std::string_view line) {
          if (level == engine::EngineLog::Level::Error) errors_.emplace_back(line);
      }),
      resources(assetsRoot),
      views(resources, registry) {
    RegisterStartupComponents(registry);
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
    ResetNetProcessState();
    NewEngine();
}

SpineFixture::~SpineFixture() {
    // The fetcher goes before the engine it was built on, and the services stay installed until
    // both are gone, so teardown code can still reach them.
    pictures_.reset();
    engine_.reset();
    AppServices::Install(nullptr);
    ResetNetProcessState();
}

void SpineFixture::NewEngine() {
    engine_ = std::make_unique<engine::Engine>(&log_);
    engine_->Services().SetPlatform(engine::RuntimePlatform::Android);
    engine_->Services().SetDevice("Pixel 7", "Android OS 14 / API-34 (UQ1A.240105.004)",
                                  "platform-device-id");
    ui::UiSystem& ui = ui::UiSystem::Of(*engine_);
    pictures_ = std::make_unique<webrequest::PictureFetcher>(*engine_, http, ui.Pictures());
    ui.SetWebPictures(pictures_.get());
}

void SpineFixture::StartApp() { InstantiateAppStartupView(*engine_, registry); }

void SpineFixture::Step(int frames) {
    for (int i = 0; i < frames; ++i) engine_->Step(1.0f / 60.0f);
}

void SpineFixture::Restart() {
    pictures_.reset();
    // Without this reset, the assignment in NewEngine would build the new engine while the old one
    // still stood, and the net state would be cleared under a living engine.
    engine_.reset();
    ResetNetProcessState();
    NewEngine();
    StartApp();
}

std::vector<std::string> SpineFixture::ScreensIn(const std::string& layerName) {
    std::vector<std::string> names;
    engine::Element* container = engine_->Scene().FindPath("Startup/UIRoot/" + layerName);
    if (!container) return names;
    // An element marked for destruction is still a child until the engine removes it, so it is
    // left out here; a missing container gives an empty list.
    for (std::size_t i = 0; i < container->ChildCount(); ++i)
        if (!container->Child(i)->DestroyPending()) names.push_back(container->Child(i)->Name());
    return names;
}

void EventRecorder::Subscribe() {
    GameEventManager::instance->AddEventListener(eventId_, {this, &EventRecorder::OnEvent});
}

void EventRecorder::OnEvent(EventSender /*sender*/, const EventArgs* args) {
    seen.push_back(EventRecordText(args));
}

}  // namespace zephyl::testing_support
