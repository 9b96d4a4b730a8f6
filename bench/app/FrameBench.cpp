// Frames of the app's real screens. Each screen is brought up by a flow, run as the headless
// runner runs one, against the development server whose settings file ZEPHYL_BENCH_SETTINGS
// names (bench/run starts one); then its frame is drawn over and over by the software renderer
// into a 450 × 800 offscreen target, as screenshots are drawn. One screen per family: the one
// with the most to draw. Beside them, the idle frame of the app on the privacy policy and, as
// its floor, the frame of an engine with nothing in it.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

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
// A new user's road through the sign-in to the home page, the shop offered over it.
constexpr const char* kSignedIn = R"(tap Privacypanel/btn_agree
tap OneKeyLoginpanel/btn_close
expect-front Characteristicpanel
tap Characteristicpanel/btn_set_next
tap Characteristicpanel/btn_age_next
tap Characteristicpanel/btn_trait_next
expect-closed Characteristicpanel
expect-open Vippanel
)";

struct Screen {
    const char* name;
    bool signedIn;      // whether the road above comes first
    const char* steps;  // then these, ending on the screen
};

// The privacy policy's long legal text over the dimmed app.
const Screen kPrivacy{"Privacypanel", false, "expect-open Privacypanel NOTICE\n"};
// The confirmation dialog over the one-key login, on a phone without a SIM.
const Screen kDialog{"CommonWindowpanel", false, R"(host-set sim_number ""
tap Privacypanel/btn_agree
expect-open OneKeyLoginpanel UI_TOP
tap OneKeyLoginpanel/xieyi_toggle
tap OneKeyLoginpanel/btn_login
expect-open CommonWindowpanel TIPS
)"};
// The questionnaire's birthday page: three wheels of fading, shrinking items.
const Screen kBirthday{"Characteristicpanel", false, R"(tap Privacypanel/btn_agree
tap OneKeyLoginpanel/btn_close
expect-front Characteristicpanel
tap Characteristicpanel/btn_set_next
)"};
const Screen kShop{"Vippanel", true, ""};
const Screen kHome{"Mainpanel", true, "tap Vippanel/btn_esc\nexpect-visible Mainpanel/girl\n"};
const Screen kTrial{"TestKeyboardpanel", true, R"(tap Vippanel/btn_esc
tap Mainpanel/btn_tiyan
expect-open TestKeyboardpanel UI_TOP
)"};
const Screen kPersonal{"Personalpanel", true, R"(tap Vippanel/btn_esc
tap Bottompanel/toggleList[2]
expect-open Personalpanel UI_DEFUALT
)"};

// The app on a screen, in a data folder of its own that goes with it, signed in (where the road
// does) as a device the server has not seen.
class ScreenOnShow {
public:
    explicit ScreenOnShow(const Screen& screen) {
        const char* settings = std::getenv("ZEPHYL_BENCH_SETTINGS");
        if (!settings) throw std::runtime_error("ZEPHYL_BENCH_SETTINGS names no settings file");
        static std::atomic<int> count = 0;
        const std::string device = "bench." + std::to_string(::getpid()) + "." +
                                   std::to_string(count++) + "." + screen.name;
        dataDir_ = std::filesystem::temp_directory_path() / ("zephyl-frame-" + device);
        AppOptions options;
        options.headless = true;
        options.settingsFile = settings;
        options.dataDir = dataDir_.string();
        options.assetsDir = ZEPHYL_SOURCE_DIR "/assets";
        options.deviceId = device;
        const WindowGeometry geometry = ParseWindowGeometry(options);
        session_ = std::make_unique<AppFlowSession>(options, geometry, std::cerr);
        std::ostringstream report;
        const std::string flow = std::string(kKeyboardReady) + (screen.signedIn ? kSignedIn : "") +
                                 screen.steps + "wait 0.5\n";
        if (session_->Run(flow, report) != 0)
            throw std::runtime_error(std::string(screen.name) + " not reached: " + report.str());
        renderer_ = std::make_unique<ScreenRenderer>(
            session_->Runtime().Ui(),
            engine::Vec2{static_cast<float>(geometry.width), static_cast<float>(geometry.height)},
            "");
        session_->Runtime().Ui().RebuildMeshes();
    }

    ~ScreenOnShow() {
        renderer_.reset();
        session_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dataDir_, ignored);
    }

    void Draw() { renderer_->Draw(); }
    engine::Engine& Engine() { return session_->Runtime().Engine(); }

private:
    std::filesystem::path dataDir_;
    std::unique_ptr<AppFlowSession> session_;
    std::unique_ptr<ScreenRenderer> renderer_;
};

void BM_Frame(benchmark::State& state, const Screen* screen) {
    try {
        ScreenOnShow shown(*screen);
        shown.Draw();  // the glyphs rasterised, the textures uploaded: the frames after the first
        for (auto _ : state) shown.Draw();
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}
BENCHMARK_CAPTURE(BM_Frame, signin_Privacypanel, &kPrivacy)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Frame, feedback_CommonWindowpanel, &kDialog)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Frame, profile_Characteristicpanel, &kBirthday)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Frame, membership_Vippanel, &kShop)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Frame, home_Mainpanel, &kHome)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Frame, keyboard_TestKeyboardpanel, &kTrial)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Frame, personal_Personalpanel, &kPersonal)->Unit(benchmark::kMillisecond);

// A frame in which nothing changes, with the privacy policy shown.
void BM_IdleFrame(benchmark::State& state) {
    try {
        ScreenOnShow shown(kPrivacy);
        for (auto _ : state) shown.Engine().Step(1.0f / 60);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}
BENCHMARK(BM_IdleFrame);

void BM_IdleFrame_EmptyEngine(benchmark::State& state) {
    engine::Engine engine;
    for (auto _ : state) engine.Step(1.0f / 60);
}
BENCHMARK(BM_IdleFrame_EmptyEngine);

}  // namespace
}  // namespace zephyl::app
