/*
 * Checks the reason given for an element that cannot be seen, and the visible area and centre of
 * one partly clipped. One test changes the same small tree step by step, so each check depends on
 * the state left before it.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/Visibility.h"

namespace zephyl::ui {
namespace {

using engine::Element;
using testing_support::UiFixture;

class VisibilityTest : public UiFixture {
protected:
    std::string Check(const Element& e) {
        const Visibility v = CheckVisibility(ui, e);
        return v.visible ? "visible" : v.reason;
    }
};

TEST_F(VisibilityTest, SaysWhyAnElementCannotBeSeen) {
    Element& page = Box(canvas, "page", {1080, 1920});
    Element& shown = Box(page, "shown", {100, 100});
    EXPECT_EQ(Check(shown), "visible");
    EXPECT_EQ(Check(Box(page, "far", {100, 100}, {2000, 0})), "it lies outside the screen");

    Element& window = Box(page, "window", {100, 100}, {0, -500});
    window.AddComponent<RectMask>();
    // Still on the screen, around y 960 - 500 - 300 = 160, so the mask alone hides it.
    EXPECT_EQ(Check(Box(window, "scrolled", {100, 100}, {0, -300})),
              "it is clipped away by 'window'");
    Element& half = Box(window, "half", {100, 100}, {50, 0});
    const Visibility partly = CheckVisibility(ui, half);
    EXPECT_TRUE(partly.visible);
    EXPECT_EQ(partly.area.width, 50);  // only the part inside the window counts
    // The window spans x -50 to 50 and the box 0 to 100, leaving 0 to 50: the centre is 540 + 25
    // across and 960 - 500 up.
    EXPECT_EQ(partly.centre, (Vec2{565, 460}));

    Element& dot = Box(page, "dot", {0, 0}, {10, 10});  // no size: counts by its point
    EXPECT_EQ(Check(dot), "visible");

    page.SetActive(false);
    EXPECT_EQ(Check(shown), "'page' is inactive");
    page.SetActive(true);
    // No frame runs before the check, so the destruction is still pending.
    shown.Destroy();
    EXPECT_EQ(Check(shown), "'shown' is being destroyed");
    canvas.GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_EQ(Check(page), "its canvas 'Canvas' is disabled");
    EXPECT_EQ(Check(engine.CreateRoot("loose")), "it is not under a canvas");
}

}  // namespace
}  // namespace zephyl::ui
