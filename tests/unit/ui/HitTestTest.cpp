#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/Text.h"

namespace zephyl::ui {
namespace {

using engine::Element;
using testing_support::UiFixture;

class HitTestTest : public UiFixture {
protected:
    // Asks only for the element under the point: no input is sent, so nothing is pressed and
    // nothing bubbles.
    Element* HitAt(Vec2 point) { return ui.Drawing().HitTest(point); }
    // A button that counts its clicks.
    Button& CountingButton(Element& e, int& clicks) {
        Button& b = e.AddComponent<Button>();
        // The listener holds a reference to the caller's counter, so that variable must live for
        // as long as the button can be clicked.
        b.onClick.AddListener([&clicks] { ++clicks; });
        return b;
    }
};

TEST_F(HitTestTest, TheFrontElementTakesTheTap) {
    Element& back = ImageBox(canvas, "back", {400, 400});
    Element& front = ImageBox(canvas, "front", {200, 200});
    int backClicks = 0, frontClicks = 0;
    CountingButton(back, backClicks);
    CountingButton(front, frontClicks);

    Tap(CentreOf(front));
    EXPECT_EQ(frontClicks, 1);
    EXPECT_EQ(backClicks, 0);
    // 150 right of the centre is past the front's half width of 100 but within the back's 200.
    Tap({540 + 150, 960});  // only the back one is there
    EXPECT_EQ(backClicks, 1);

    back.SetAsLastSibling();  // now it covers the other
    Tap(CentreOf(front));
    EXPECT_EQ(backClicks, 2);
    EXPECT_EQ(frontClicks, 1);
}

TEST_F(HitTestTest, SkipsInactiveAndNonTargetElementsAndBubblesToTheHandler) {
    Element& button = ImageBox(canvas, "button", {300, 100});
    int clicks = 0;
    CountingButton(button, clicks);
    Element& label = Box(button, "label", {300, 100});
    label.AddComponent<Text>().SetText("OK");  // a target that handles nothing: the tap bubbles up
    Element& cover = ImageBox(canvas, "cover", {300, 100});
    // The cover is a later sibling and so lies in front; it would take the tap if it stayed a
    // raycast target.
    cover.GetComponent<Image>()->SetRaycastTarget(false);
    Element& hidden = ImageBox(canvas, "hidden", {300, 100});
    hidden.SetActive(false);

    // The hit test names the label itself; the tap then climbs to its parent, the button, and is
    // counted there.
    EXPECT_EQ(HitAt(CentreOf(button)), &label);
    Tap(CentreOf(button));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(HitAt({10, 10}), nullptr);
}

TEST_F(HitTestTest, HigherCanvasesComeFirstWhateverTheTreeOrder) {
    Element& top = engine.CreateRoot("top");
    top.AddComponent<Canvas>().SetSortingOrder(7);
    Element& onTop = ImageBox(top, "onTop", {100, 100});
    canvas.GetComponent<Canvas>()->SetSortingOrder(1);
    ImageBox(canvas, "below", {100, 100});
    top.SetAsFirstSibling();  // drawn earlier in the tree, but sorted higher
    EXPECT_EQ(HitAt({540, 960}), &onTop);

    // A nested canvas that overrides the sorting leaves its canvas's order.
    Element& lifted = Box(canvas, "lifted", {100, 100});
    auto& liftedCanvas = lifted.AddComponent<Canvas>();
    // With the override its own 9 is compared with the other root's 7, although the parent canvas
    // has only 1.
    liftedCanvas.SetOverrideSorting(true);
    liftedCanvas.SetSortingOrder(9);
    Element& inLifted = ImageBox(lifted, "inLifted", {100, 100});
    EXPECT_EQ(HitAt({540, 960}), &inLifted);
}

TEST_F(HitTestTest, ClippedPartsTakeNoTap) {
    Element& window = Box(canvas, "window", {100, 100});
    window.AddComponent<RectMask>();
    Element& wide = ImageBox(window, "wide", {600, 100});
    EXPECT_EQ(HitAt({540, 960}), &wide);
    // The image reaches 300 to either side of the centre but the mask ends at 50, so a point 200
    // away hits nothing.
    EXPECT_EQ(HitAt({540 + 200, 960}), nullptr);
}

// What limits an element's drawing: the overlap of the clipping elements from it up to the canvas
// it is drawn with. A canvas drawn as a group of its own is not clipped from above.
TEST_F(HitTestTest, AnElementIsClippedByTheClipsAboveItInItsGroup) {
    Element& outer = Box(canvas, "outer", {400, 400});
    Element& inner = Box(outer, "inner", {200, 600}, {100, 0});
    Element& leaf = Box(inner, "leaf", {50, 50});
    EXPECT_EQ(ui.Drawing().ClipOf(leaf), std::nullopt);
    outer.AddComponent<RectMask>();
    inner.AddComponent<RectMask>();
    EXPECT_EQ(ui.Drawing().ClipOf(leaf), (engine::Rect{540, 760, 200, 400}));
    EXPECT_EQ(ui.Drawing().ClipOf(inner), (engine::Rect{540, 760, 200, 400}));
    Element& lifted = Box(inner, "lifted", {50, 50});
    lifted.AddComponent<Canvas>().SetOverrideSorting(true);
    EXPECT_EQ(ui.Drawing().ClipOf(Box(lifted, "inLifted", {10, 10})), std::nullopt);
}

TEST_F(HitTestTest, ClickNeedsReleaseOverTheSameInteractableHandler) {
    Element& a = ImageBox(canvas, "a", {200, 200}, {-300, 0});
    Element& b = ImageBox(canvas, "b", {200, 200}, {300, 0});
    int clicksA = 0, clicksB = 0;
    Button& buttonA = CountingButton(a, clicksA);
    CountingButton(b, clicksB);

    // Button a covers x 140 to 340 and b 740 to 940, so the press and the release fall on
    // different handlers.
    ui.Input().PointerDown(CentreOf(a));
    ui.Input().PointerUp(CentreOf(b));  // slid off onto another button
    Step();
    EXPECT_EQ(clicksA + clicksB, 0);

    // Nothing here takes drags, so sliding within the button still clicks it
    // (a scroll view around it would take the drag instead: see ScrollRectTest).
    Drag(CentreOf(a), {40, 0}, 4);
    EXPECT_EQ(clicksA, 1);

    buttonA.SetInteractable(false);
    Tap(a);
    EXPECT_EQ(clicksA, 1);
}

TEST_F(HitTestTest, ADisabledGraphicShowsExactlyWhileTheButtonCannotBePressed) {
    Element& e = ImageBox(canvas, "btn_step", {200, 200});
    Element& veil = Box(e, "veil", {200, 200});
    Button& button = e.AddComponent<Button>();
    button.SetInteractable(false);
    // The button is already disabled here, so the graphic has to take on the current state when it
    // is set, not just follow the next change.
    button.SetDisabledGraphic(&veil);
    EXPECT_TRUE(veil.ActiveSelf());
    button.SetInteractable(true);
    EXPECT_FALSE(veil.ActiveSelf());
    button.SetInteractable(false);
    EXPECT_TRUE(veil.ActiveSelf());
}

TEST_F(HitTestTest, AThrowingListenerEndsTheRaiseAndIsLogged) {
    std::vector<std::string> errors;
    engine.Log().SetSink([&](engine::EngineLog::Level level, std::string_view line) {
        if (level == engine::EngineLog::Level::Error) errors.emplace_back(line);
    });
    Element& e = ImageBox(canvas, "btn_ok", {100, 100});
    Button& button = e.AddComponent<Button>();
    int later = 0;
    button.onClick.AddListener([] { throw std::runtime_error("boom"); });
    button.onClick.AddListener([&] { ++later; });
    Tap(e);
    // The exception skips the listener after the failing one but does not leave Tap, and the
    // logged line names the element.
    EXPECT_EQ(later, 0);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "onClick on 'btn_ok' failed: boom");
}

TEST_F(HitTestTest, AHeldButtonIsDrawnDarkerUntilItIsLetGo) {
    Element& e = ImageBox(canvas, "button", {300, 100});
    int clicks = 0;
    CountingButton(e, clicks);
    Image& graphic = *e.GetComponent<Image>();
    const engine::Color colour = graphic.GetColor();
    Step();
    // Vertex colours hold what is drawn, tint included, while GetColor gives the colour the app
    // set, so both are kept for comparison.
    const engine::Color drawn = graphic.Mesh().GetVertex(0).color;

    ui.Input().PointerDown(CentreOf(e));
    Step(10);  // the tint's fade is over
    EXPECT_LT(graphic.Mesh().GetVertex(0).color.r, drawn.r);
    EXPECT_EQ(graphic.GetColor(), colour);  // the app's colour is left alone
    ui.Input().PointerUp(CentreOf(e));
    Step(10);
    EXPECT_EQ(graphic.Mesh().GetVertex(0).color, drawn);
    EXPECT_EQ(clicks, 1);

    // Pressed and then disabled: it is not left dark.
    ui.Input().PointerDown(CentreOf(e));
    Step(10);
    // No release is sent, so the disabling itself has to bring the drawn colour back.
    e.GetComponent<Button>()->SetEnabled(false);
    Step();
    EXPECT_EQ(graphic.Mesh().GetVertex(0).color, drawn);
}

}  // namespace
}  // namespace zephyl::ui
