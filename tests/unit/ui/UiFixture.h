#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Element.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiSystem.h"

namespace zephyl::ui::testing {

using engine::Element;
using engine::Rect;
using engine::RectTransform;
using engine::Vec2;

constexpr float kDt = 1.0f / 60;

// An engine with one root canvas at the reference resolution (1080 × 1920,
// one unit a pixel), and helpers to build boxes and touch the screen.
class UiFixture : public ::testing::Test {
protected:
    UiFixture() : canvas(engine.CreateRoot("Canvas")) {
        canvas.AddComponent<CanvasScaler>();
        canvas.AddComponent<Canvas>();
    }

    // A fixed-size box centred on its parent at `position` (from the centre).
    Element& Box(Element& parent, std::string name, Vec2 size, Vec2 position = {}) {
        Element& e = parent.CreateChild(std::move(name));
        RectTransform r;
        r.sizeDelta = size;
        r.anchoredPosition = position;
        e.SetRect(r);
        return e;
    }
    // A box with an image, so it takes taps.
    Element& ImageBox(Element& parent, std::string name, Vec2 size, Vec2 position = {}) {
        Element& e = Box(parent, std::move(name), size, position);
        e.AddComponent<Image>();
        return e;
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Step(kDt);
    }
    // Screen point of an element's centre (the canvas maps one unit to one pixel here).
    Vec2 CentreOf(const Element& e);
    void Tap(Vec2 point) {
        ui.Input().PointerDown(point);
        Step();
        ui.Input().PointerUp(point);
        Step();
    }
    void Tap(const Element& e) { Tap(CentreOf(e)); }
    // Press, move in `steps` frames by `by` in total, release.
    void Drag(Vec2 from, Vec2 by, int steps) {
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
    UiSystem& ui = UiSystem::Of(engine);
    Element& canvas;
};

}  // namespace zephyl::ui::testing
