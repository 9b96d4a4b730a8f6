#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/Element.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichText.h"
#include "platform/ui/TextShaper.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Utf8.h"

namespace zephyl::testing_support {

constexpr float kDt = 1.0f / 60;

// Text measured without a font: every character 20 units wide from the rect's left edge, lines 40
// high from its top, one line for the whole text unless `wraps`, when a line holds what the rect's
// width takes.
class FixedWidthShaper : public ui::TextShaper {
public:
    explicit FixedWidthShaper(bool wraps = false) : wraps_(wraps) {}
    ui::TextShaper::Coverage Shape(const ui::TextShaper::Request&, ui::VertexBuffer&) override {
        return ui::TextShaper::Coverage::AllLines;
    }
    std::vector<ui::TextShaper::CaretStop> CaretStops(const ui::TextShaper::Request& request,
                                                      std::size_t first,
                                                      std::size_t last) override {
        std::size_t count = 0;
        for (const ui::TextRun& run : request.runs) count += ui::CharacterCount(run.text);
        const std::size_t perLine =
            wraps_ ? std::max<std::size_t>(1, static_cast<std::size_t>(request.rect.width / 20))
                   : count + 1;
        std::vector<ui::TextShaper::CaretStop> stops;
        const float top = request.rect.y + request.rect.height;
        for (std::size_t i = 0; i <= count; ++i) {
            // The stop after the last character stays on its line.
            const std::size_t line = i == count && i > 0 ? (i - 1) / perLine : i / perLine;
            const std::size_t column = i - line * perLine;
            stops.push_back({{request.rect.x + 20 * static_cast<float>(column),
                              top - 40 * static_cast<float>(line + 1)},
                             40});
        }
        last = std::min(last, count);
        first = std::min(first, last);
        return {stops.begin() + static_cast<std::ptrdiff_t>(first),
                stops.begin() + static_cast<std::ptrdiff_t>(last + 1)};
    }

private:
    bool wraps_;
};

// An engine with one root canvas at the reference resolution (1080 × 1920,
// one unit a pixel), and helpers to build boxes and touch the screen.
class UiFixture : public ::testing::Test {
protected:
    UiFixture() : canvas(engine.CreateRoot("Canvas")) {
        canvas.AddComponent<ui::CanvasScaler>();
        canvas.AddComponent<ui::Canvas>();
    }

    // A fixed-size box centred on its parent at `position` (from the centre).
    engine::Element& Box(engine::Element& parent, std::string name, engine::Vec2 size,
                         engine::Vec2 position = {}) {
        engine::Element& e = parent.CreateChild(std::move(name));
        engine::RectTransform r;
        r.sizeDelta = size;
        r.anchoredPosition = position;
        e.SetRect(r);
        return e;
    }
    // A box with an image, so it takes taps.
    engine::Element& ImageBox(engine::Element& parent, std::string name, engine::Vec2 size,
                              engine::Vec2 position = {}) {
        engine::Element& e = Box(parent, std::move(name), size, position);
        e.AddComponent<ui::Image>();
        return e;
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Step(kDt);
    }
    // Screen point of an element's centre (the canvas maps one unit to one pixel here).
    engine::Vec2 CentreOf(const engine::Element& e);
    void Tap(engine::Vec2 point) {
        ui.Input().PointerDown(point);
        Step();
        ui.Input().PointerUp(point);
        Step();
    }
    void Tap(const engine::Element& e) { Tap(CentreOf(e)); }
    // Press, move in `steps` frames by `by` in total, release.
    void Drag(engine::Vec2 from, engine::Vec2 by, int steps) {
        ui.Input().PointerDown(from);
        Step();
        for (int i = 1; i <= steps; ++i) {
            ui.Input().PointerMove(from + by * (static_cast<float>(i) / static_cast<float>(steps)));
            Step();
        }
        ui.Input().PointerUp(from + by);
        Step();
    }

    engine::Engine engine;
    ui::UiSystem& ui = ui::UiSystem::Of(engine);
    engine::Element& canvas;
};

}  // namespace zephyl::testing_support
