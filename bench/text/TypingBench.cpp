/*
 * Times one keystroke in a focused text field together with the frame that follows, for several
 * lengths of text already held. The setup joins an engine, a text shaper and a clipped field, then
 * fills and focuses the field. The loop feeds a character through the UI's input, steps the engine
 * and rebuilds the meshes.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "platform/engine/Element.h"
#include "platform/engine/Engine.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/GlyphAtlas.h"
#include "platform/render/TextLayout.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace {

using namespace zephyl;

// One character typed into a focused multi-line field (the report box's size, clipping its text
// as the report box does) that already holds `range(0)` characters of Chinese, and the frame that
// shows it (meshes, not drawing).
void TypeACharacter(benchmark::State& state) {
    engine::Engine engine;
    std::shared_ptr<render::FontLibrary> fonts = render::FontLibrary::OpenDefault("");
    render::GlyphAtlas atlas;
    render::TextLayout shaper(*fonts, atlas);
    ui::UiSystem& ui = ui::UiSystem::Of(engine);
    ui.SetTextShaper(&shaper);
    engine::Element& canvas = engine.CreateRoot("Canvas");
    canvas.AddComponent<ui::Canvas>();
    engine::Element& box = canvas.CreateChild("input");
    box.SetSizeDelta({856, 320});
    box.AddComponent<ui::RectMask>();
    engine::Element& shown = box.CreateChild("text");
    shown.SetAnchors({0, 0}, {1, 1});
    shown.SetSizeDelta({0, 0});
    ui::Text& text = shown.AddComponent<ui::Text>();
    text.SetFontSize(40);
    ui::InputField& field = box.AddComponent<ui::InputField>();
    field.SetTextComponent(&text);
    std::string start;
    for (long i = 0; i < state.range(0); ++i) start += "字";
    field.SetText(start);
    field.ActivateInputField();
    engine.Step(1.0f / 60);
    for (auto _ : state) {
        state.PauseTiming();
        // Both characters take three bytes in UTF-8, so the text is reset once 201 have been
        // typed, which keeps its length near the argument. The reset and the step after it run
        // with the timer paused.
        if (field.GetText().size() > start.size() + 3 * 200) field.SetText(start);
        engine.Step(1.0f / 60);
        state.ResumeTiming();
        ui.Input().EnterText("好");
        engine.Step(1.0f / 60);
        ui.RebuildMeshes();
    }
    field.DeactivateInputField();
    // The shaper is destroyed before the engine, being declared after it, so the UI must let go of
    // it first.
    ui.SetTextShaper(nullptr);
}
BENCHMARK(TypeACharacter)
    ->ArgName("held")
    ->Arg(0)
    ->Arg(4000)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
