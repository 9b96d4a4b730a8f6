#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FakeHttpClient.h"
#include "RecordingHost.h"
#include "core/AppServices.h"
#include "core/EventArgs.h"
#include "core/GameEventManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/engine/ViewLoader.h"
#include "platform/prefs/MemoryPreferences.h"
#include "platform/webrequest/PictureFetcher.h"

namespace zephyl::testing_support {

// The app's spine on a fresh engine with fakes around it: preferences in memory, an HTTP client
// the test answers (pictures too come through it), a recording host, and the test views of
// tests/fixtures/screens. StartApp builds the app's own stored start-up view (a UI root with
// UIManager and the seven layer canvases, and the entry component Main), then the test drives the
// engine frame by frame.
class SpineFixture : public ::testing::Test {
protected:
    SpineFixture();
    // The same spine over another assets folder (the app's own stored views, say).
    explicit SpineFixture(const std::string& assetsRoot);
    ~SpineFixture() override;

    void StartApp();
    void Step(int frames = 1);
    // A new process on the same preferences and host: the memory layer, the AES key and the
    // sequence numbers start empty.
    void Restart();

    engine::Engine& Engine() { return *engine_; }
    // The lines the engine logged as errors (failed hooks, handlers and stages).
    const std::vector<std::string>& Errors() const { return errors_; }

    // The names of the screens directly under a layer's container, first to last.
    std::vector<std::string> ScreensIn(const std::string& layerName);

    std::vector<std::string> errors_;
    engine::EngineLog log_;
    prefs::MemoryPreferences preferences;
    FakeHttpClient http;
    RecordingHost host;
    engine::Resources resources;
    engine::ComponentRegistry registry;
    engine::ViewLoader views;
    AppServices services;

private:
    void NewEngine();

    std::unique_ptr<engine::Engine> engine_;
    // The engine's picture source, fetching through `http` as the app's does.
    std::unique_ptr<webrequest::PictureFetcher> pictures_;
};

// Records one event as it is raised: the text its record carries (result, uipanel or the
// exchange's url; "" for a null record).
class EventRecorder final : public engine::Lifetime {
public:
    explicit EventRecorder(std::string eventId) : eventId_(std::move(eventId)) {}

    void Subscribe();
    void OnEvent(EventSender sender, const EventArgs* args);

    std::vector<std::string> seen;

private:
    std::string eventId_;
};

}  // namespace zephyl::testing_support
