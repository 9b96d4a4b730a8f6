/*
 * Gives each object a device id and data folder, starts a headless session on them and runs one
 * joined script that ends on the wanted screen. The renderer is made only after that script, from
 * the session's UI, and later Run and Draw calls work on the same session. A failing command
 * throws, out of the constructor too.
 */
#include "ScreenOnShow.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <stdexcept>

#include "app/AppFlowSession.h"
#include "app/AppRuntime.h"
#include "app/ScreenRenderer.h"
#include "platform/engine/Engine.h"
#include "platform/ui/UiSystem.h"

namespace zephyl::app {

namespace {

// Every road starts with the keyboard set up, so that its activation opens over nothing.
constexpr const char* kKeyboardReady =
    "host-set keyboard_enabled 1\nhost-set keyboard_selected 1\n";

std::string WithDevice(std::string_view steps, const std::string& device) {
    std::string text(steps);
    constexpr std::string_view kDevice = "@DEVICE@";
    // The search resumes after the inserted id, so the replacement text is never scanned again.
    for (std::size_t at = text.find(kDevice); at != std::string::npos;
         at = text.find(kDevice, at + device.size()))
        text.replace(at, kDevice.size(), device);
    return text;
}

}  // namespace

const char* const kSignedIn = R"(tap Privacypanel/btn_agree
tap OneKeyLoginpanel/btn_close
expect-front Characteristicpanel
tap Characteristicpanel/btn_set_next
tap Characteristicpanel/btn_age_next
tap Characteristicpanel/btn_trait_next
expect-closed Characteristicpanel
expect-open Vippanel
)";

ScreenOnShow::ScreenOnShow(const Screen& screen) {
    const char* settings = std::getenv("ZEPHYL_BENCH_SETTINGS");
    if (!settings) throw std::runtime_error("ZEPHYL_BENCH_SETTINGS names no settings file");
    static std::atomic<int> count = 0;
    // The process id keeps parallel runs apart and the counter keeps objects of one process apart:
    // process 4242's first object, on Mainpanel, gets "bench.4242.0.Mainpanel".
    device_ =
        "bench." + std::to_string(::getpid()) + "." + std::to_string(count++) + "." + screen.name;
    dataDir_ = std::filesystem::temp_directory_path() / ("zephyl-frame-" + device_);
    AppOptions options;
    options.headless = true;
    options.settingsFile = settings;
    options.dataDir = dataDir_.string();
    options.assetsDir = ZEPHYL_SOURCE_DIR "/assets";
    options.deviceId = device_;
    const WindowGeometry geometry = ParseWindowGeometry(options);
    session_ = std::make_unique<AppFlowSession>(options, geometry, std::cerr);
    // The pieces are joined without separators, so screen.steps must be empty or end in a newline,
    // or its last command would run into the wait.
    Run(std::string(kKeyboardReady) + (screen.signedIn ? kSignedIn : "") + screen.steps +
        "wait 0.5\n");
    renderer_ = std::make_unique<ScreenRenderer>(
        session_->Runtime().Ui(),
        engine::Vec2{static_cast<float>(geometry.width), static_cast<float>(geometry.height)}, "");
    session_->Runtime().Ui().RebuildMeshes();
}

ScreenOnShow::~ScreenOnShow() {
    // The renderer was built on the session's UI, so it goes first; the session goes before its
    // data folder is deleted.
    renderer_.reset();
    session_.reset();
    std::error_code ignored;
    // With the error_code overload, a failed removal is ignored instead of throwing out of the
    // destructor.
    std::filesystem::remove_all(dataDir_, ignored);
}

void ScreenOnShow::Run(std::string_view steps) {
    std::ostringstream report;
    if (session_->Run(WithDevice(steps, device_), report) != 0)
        throw std::runtime_error("the flow failed: " + report.str());
}

void ScreenOnShow::Draw() { renderer_->Draw(); }

engine::Engine& ScreenOnShow::Engine() { return session_->Runtime().Engine(); }

}  // namespace zephyl::app
