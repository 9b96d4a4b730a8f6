#include <benchmark/benchmark.h>

#include "platform/engine/Element.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace {

using namespace zephyl;

// A screen-sized canvas with `rows` rows of a layout column, each row an image
// with a text, about what a long list screen holds.
struct Screen {
    explicit Screen(int rows) {
        engine::Element& canvas = engine.CreateRoot("Canvas");
        canvas.AddComponent<ui::Canvas>();
        engine::Element& column = canvas.CreateChild("column");
        column.SetAnchors({0, 0}, {1, 1});
        column.SetSizeDelta({0, 0});
        column.AddComponent<ui::VerticalLayoutGroup>();
        for (int i = 0; i < rows; ++i) {
            engine::Element& row = column.CreateChild("row" + std::to_string(i));
            row.SetSizeDelta({1000, 10});
            row.AddComponent<ui::Image>();
            engine::Element& label = row.CreateChild("label");
            label.SetSizeDelta({900, 10});
            label.AddComponent<ui::Text>().SetText("item " + std::to_string(i));
        }
        engine.Step(1.0f / 60);
    }
    engine::Engine engine;
};

void HitTest(benchmark::State& state) {
    Screen screen(static_cast<int>(state.range(0)));
    ui::DrawOrder& drawing = ui::UiSystem::Of(screen.engine).Drawing();
    for (auto _ : state) benchmark::DoNotOptimize(drawing.HitTest({540, 1900}));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(HitTest)->Arg(50)->Arg(200);

// A frame in which nothing changed: layout and meshes are only checked.
void QuietFrame(benchmark::State& state) {
    Screen screen(static_cast<int>(state.range(0)));
    for (auto _ : state) screen.engine.Step(1.0f / 60);
}
BENCHMARK(QuietFrame)->Arg(50)->Arg(200);

// A frame in which one row grew: the column places its rows again.
void RelayoutFrame(benchmark::State& state) {
    Screen screen(static_cast<int>(state.range(0)));
    engine::Element& row = *screen.engine.Scene().FindPath("Canvas/column/row0");
    float height = 10;
    for (auto _ : state) {
        height = height == 10 ? 12 : 10;
        row.SetSizeDelta({1000, height});
        screen.engine.Step(1.0f / 60);
    }
}
BENCHMARK(RelayoutFrame)->Arg(50)->Arg(200);

}  // namespace
