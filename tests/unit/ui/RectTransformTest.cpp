/*
 * Checks how anchors, offsets, pivot, rotation and scale turn into on-screen bounds, and how the
 * canvas derives its scale from the screen. The tests place elements under the fixture's canvas
 * and compare the results with numbers worked out by hand, with y growing upwards from the bottom
 * edge. World results are in screen pixels while LocalRect is in canvas units, so the two differ
 * by the scale factor. After a change of screen a frame has to run before the canvas is measured.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"
#include "platform/ui/Transforms.h"

namespace zephyl::ui {
namespace {

using engine::Element;
using engine::Rect;
using engine::RectTransform;
using testing_support::UiFixture;

void ExpectNear(Rect actual, Rect expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3);
    EXPECT_NEAR(actual.y, expected.y, 1e-3);
    EXPECT_NEAR(actual.width, expected.width, 1e-3);
    EXPECT_NEAR(actual.height, expected.height, 1e-3);
}

class RectTransformTest : public UiFixture {};

TEST_F(RectTransformTest, AnchorsOffsetsAndPivotResolveAgainstTheParent) {
    struct Case {
        const char* what;
        RectTransform rect;
        Rect screen;  // expected on-screen rect; the canvas is 1080 × 1920 at scale 1
    };
    auto make = [](Vec2 anchorMin, Vec2 anchorMax, Vec2 position, Vec2 size, Vec2 pivot) {
        RectTransform r;
        r.anchorMin = anchorMin;
        r.anchorMax = anchorMax;
        r.anchoredPosition = position;
        r.sizeDelta = size;
        r.pivot = pivot;
        return r;
    };
    // The position runs from the anchors to the pivot, and the size is added to the span between
    // the anchors. For the rect stretched both ways the size is 1080 - 40 = 1040 by 1920 - 60 =
    // 1860. Its pivot lies at (540 - 10, 960 - 10) = (530, 950), so the lower left corner is (530
    // - 520, 950 - 930) = (10, 20).
    const Case cases[] = {
        {"fixed, centred",
         make({.5f, .5f}, {.5f, .5f}, {10, 20}, {200, 100}, {.5f, .5f}),
         {450, 930, 200, 100}},
        {"fixed, top-left corner",
         make({0, 1}, {0, 1}, {15, -25}, {100, 50}, {0, 1}),
         {15, 1845, 100, 50}},
        {"stretched both ways",
         make({0, 0}, {1, 1}, {-10, -10}, {-40, -60}, {.5f, .5f}),
         {10, 20, 1040, 1860}},
        {"stretched across the top",
         make({0, 1}, {1, 1}, {0, 0}, {0, 200}, {.5f, 1}),
         {0, 1720, 1080, 200}},
        {"pivot off centre",
         make({.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 100}, {0, 0}),
         {540, 960, 100, 100}},
    };
    for (const Case& c : cases) {
        Element& e = canvas.CreateChild(c.what);
        e.SetRect(c.rect);
        ExpectNear(WorldBounds(e), c.screen);
    }
}

TEST_F(RectTransformTest, OffsetsRoundTripThroughSizeAndPosition) {
    Element& e = canvas.CreateChild("e");
    e.SetAnchors({0, 0}, {1, 1});
    // Offsets run from the anchors to the rect's corners, so a negative maximum is an inset. Here
    // the size is 1080 - 10 - 30 = 1040 by 1920 - 20 - 40 = 1860.
    e.SetOffsets({10, 20}, {-30, -40});
    EXPECT_EQ(e.OffsetMin(), (Vec2{10, 20}));
    EXPECT_EQ(e.OffsetMax(), (Vec2{-30, -40}));
    ExpectNear(WorldBounds(e), {10, 20, 1040, 1860});
    // A child stretched over it follows the parent's size.
    Element& child = e.CreateChild("child");
    child.SetAnchors({0, 0}, {1, 1});
    child.SetSizeDelta({0, 0});
    ExpectNear(WorldBounds(child), {10, 20, 1040, 1860});
}

TEST_F(RectTransformTest, RotationAndScaleComposeDownTheTree) {
    Element& parent = Box(canvas, "parent", {100, 100});
    parent.SetRotation(90);
    parent.SetScale({2, 2});
    // The child's 50 units to the right are doubled by the parent's scale and turned by 90
    // degrees, which leaves it 100 units straight above the parent's centre at (540, 960).
    Element& child = Box(parent, "child", {10, 10}, {50, 0});
    const Vec2 at = WorldPosition(child);
    EXPECT_NEAR(at.x, 540, 1e-3);
    EXPECT_NEAR(at.y, 960 + 100, 1e-3);
    const std::optional<Vec2> back = ScreenToLocal(parent, at);
    ASSERT_TRUE(back);
    EXPECT_NEAR(back->x, 50, 1e-3);
    EXPECT_NEAR(back->y, 0, 1e-3);
    // A zero scale squeezes the parent into a point, so the mapping has no inverse and the result
    // must be empty.
    parent.SetScale({0, 0});
    EXPECT_FALSE(ScreenToLocal(parent, at));
}

TEST_F(RectTransformTest, CanvasScalesTheReferenceResolutionToTheScreen) {
    struct Case {
        Vec2 screen;
        float match;
        float scale;
    };
    // Match 0 follows the width and match 1 the height. Values between blend the two ratios
    // geometrically: 1080 × 1080 gives 1 and 0.5625, and halfway is sqrt(1 × 0.5625) = 0.75, where
    // a plain average would give 0.78125.
    const Case cases[] = {
        {{1080, 1920}, 0, 1},       {{540, 960}, 0, 0.5f},       {{1080, 1080}, 0, 1},
        {{1080, 1080}, 1, 0.5625f}, {{1080, 1080}, 0.5f, 0.75f}, {{2160, 3840}, 1, 2},
    };
    Element& box = Box(canvas, "box", {100, 100}, {100, 0});
    for (const Case& c : cases) {
        engine.Services().SetScreen(c.screen, {0, 0, c.screen.x, c.screen.y},
                                    engine::ScreenOrientation::Portrait);
        canvas.GetComponent<CanvasScaler>()->matchWidthOrHeight = c.match;
        Step();
        EXPECT_NEAR(canvas.GetComponent<Canvas>()->ScaleFactor(), c.scale, 1e-4);
        // The canvas covers the screen exactly, in reference units.
        ExpectNear(WorldBounds(canvas), {0, 0, c.screen.x, c.screen.y});
        EXPECT_NEAR(canvas.LocalRect().width * c.scale, c.screen.x, 1e-2);
        // The box sits 100 canvas units right of the centre, so on the 540-pixel screen at scale
        // 0.5 it lands at 270 + 50 = 320.
        const Vec2 at = WorldPosition(box);
        EXPECT_NEAR(at.x, c.screen.x / 2 + 100 * c.scale, 1e-2);
    }
}

TEST_F(RectTransformTest, ExpandFitsTheWholeReferenceAndShrinkFillsTheScreenWithIt) {
    using Mode = CanvasScaler::ScreenMatchMode;
    struct Case {
        Vec2 screen;
        Mode mode;
        float scale;
    };
    // Expand takes the smaller of the width and height ratios, Shrink the larger. For 900 × 800
    // these are 900 / 1080 = 0.833 and 800 / 1920 = 0.417.
    const Case cases[] = {
        {{450, 800}, Mode::Expand, 450.0f / 1080},
        {{900, 800}, Mode::Expand, 800.0f / 1920},
        {{450, 1600}, Mode::Expand, 450.0f / 1080},
        {{900, 800}, Mode::Shrink, 900.0f / 1080},
    };
    CanvasScaler& scaler = *canvas.GetComponent<CanvasScaler>();
    for (const Case& c : cases) {
        scaler.screenMatchMode = c.mode;
        EXPECT_NEAR(scaler.ScaleFactorFor(c.screen), c.scale, 1e-5)
            << c.screen.x << "x" << c.screen.y;
    }
    // With Expand the canvas holds at least the reference resolution on every screen.
    scaler.screenMatchMode = Mode::Expand;
    engine.Services().SetScreen({900, 800}, {0, 0, 900, 800}, engine::ScreenOrientation::Portrait);
    Step();
    // The height sets the scale here, so the width comes out at 900 / (800 / 1920) = 2160 units.
    EXPECT_GE(canvas.LocalRect().width, 1080);
    EXPECT_NEAR(canvas.LocalRect().height, 1920, 1e-2);
}

TEST_F(RectTransformTest, ARootCanvasCoversTheScreenWhateverItsParent) {
    Element& holder = engine.CreateRoot("holder");
    // Position, rotation and scale are all set, so any of them leaking into the layer would move
    // its bounds off the screen's.
    holder.SetRect({{0, 0}, {0, 0}, {300, 300}, {10, 10}, {0, 0}, 45, {3, 3}});
    Element& layer = holder.CreateChild("layer");
    layer.AddComponent<Canvas>();
    ExpectNear(WorldBounds(layer), {0, 0, 1080, 1920});
    // A canvas below it is part of it, not a screen of its own.
    Element& nested = Box(layer, "nested", {100, 100});
    nested.AddComponent<Canvas>();
    ExpectNear(WorldBounds(nested), {490, 910, 100, 100});
}

}  // namespace
}  // namespace zephyl::ui
