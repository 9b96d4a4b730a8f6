// Frames of the app's real screens. Each screen is brought up by a flow, run as the headless
// runner runs one, against the development server whose settings file ZEPHYL_BENCH_SETTINGS
// names (bench/run starts one); then its frame is drawn over and over by the software renderer
// into a 450 × 800 offscreen target, as screenshots are drawn. One screen per family: the one
// with the most to draw. Beside them, the idle frame of the app on the privacy policy and, as
// its floor, the frame of an engine with nothing in it; the same idle frame with a host
// listening to the accessibility tree, and the tree's build.
#include <benchmark/benchmark.h>

#include <exception>

#include "ScreenOnShow.h"
#include "platform/engine/Engine.h"
#include "platform/ui/AccessibilityTree.h"
#include "platform/ui/UiSystem.h"

namespace zephyl::app {
namespace {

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

const Screen kCatalogue{"Rarebookpanel", true, R"(tap Vippanel/btn_esc
tap Bottompanel/toggleList[1]
expect-picture Rarebookpanel/viewItemList[0]/icon
)"};
const Screen kReader{"ReadArticlePanel", true, R"(tap Vippanel/btn_esc
tap Bottompanel/toggleList[1]
tap Rarebookpanel/viewItemList[0]/btn_read
expect-open ReadArticlePanel UI_TOP
)"};

// Frames drawn in two seconds of a screen left alone once it has settled (its entrance and
// pictures done): none, when nothing on it moves.
void BM_SettledFrames(benchmark::State& state, const Screen* screen) {
    try {
        ScreenOnShow shown(*screen);
        shown.Run("wait 2\n");
        std::size_t drawn = 0;
        shown.Engine().AddStage(engine::Engine::Stage::Draw, [&drawn](float) { ++drawn; });
        for (auto _ : state)
            for (int frame = 0; frame < 120; ++frame) shown.Engine().Step(1.0f / 60);
        state.counters["drawn_of_120"] =
            static_cast<double>(drawn) / static_cast<double>(state.iterations());
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}
BENCHMARK_CAPTURE(BM_SettledFrames, signin_Privacypanel, &kPrivacy)->Iterations(1);
BENCHMARK_CAPTURE(BM_SettledFrames, feedback_CommonWindowpanel, &kDialog)->Iterations(1);
BENCHMARK_CAPTURE(BM_SettledFrames, profile_Characteristicpanel, &kBirthday)->Iterations(1);
BENCHMARK_CAPTURE(BM_SettledFrames, membership_Vippanel, &kShop)->Iterations(1);
BENCHMARK_CAPTURE(BM_SettledFrames, home_Mainpanel, &kHome)->Iterations(1);
BENCHMARK_CAPTURE(BM_SettledFrames, keyboard_TestKeyboardpanel, &kTrial)->Iterations(1);
BENCHMARK_CAPTURE(BM_SettledFrames, personal_Personalpanel, &kPersonal)->Iterations(1);
BENCHMARK_CAPTURE(BM_SettledFrames, articles_Rarebookpanel, &kCatalogue)->Iterations(1);
BENCHMARK_CAPTURE(BM_SettledFrames, articles_ReadArticlePanel, &kReader)->Iterations(1);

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

// The same idle frame with a host listening to the accessibility tree, as the Android host's
// provider does. The tree is brought up to date only in frames that changed something, so a still
// screen pays nothing for it; "tree_told" counts the times the host heard of a changed tree.
void BM_IdleFrame_TreeHeard(benchmark::State& state) {
    try {
        ScreenOnShow shown(kPrivacy);
        int told = 0;
        ui::UiSystem::Of(shown.Engine()).Focus().SetOnTreeChanged([&told] { ++told; });
        for (auto _ : state) shown.Engine().Step(1.0f / 60);
        state.counters["tree_told"] = told;
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}
BENCHMARK(BM_IdleFrame_TreeHeard);

// What a frame that changed something pays for the tree: the privacy screen's, built once.
void BM_AccessTreeBuild(benchmark::State& state) {
    try {
        ScreenOnShow shown(kPrivacy);
        ui::UiSystem& ui = ui::UiSystem::Of(shown.Engine());
        for (auto _ : state) benchmark::DoNotOptimize(ui::BuildAccessTree(ui));
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}
BENCHMARK(BM_AccessTreeBuild);

void BM_IdleFrame_EmptyEngine(benchmark::State& state) {
    engine::Engine engine;
    for (auto _ : state) engine.Step(1.0f / 60);
}
BENCHMARK(BM_IdleFrame_EmptyEngine);

}  // namespace
}  // namespace zephyl::app
