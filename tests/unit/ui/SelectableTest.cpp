/*
 * Checks the tint a control puts on its graphic as it is pressed, hovered, disabled or released,
 * along with the fade between tints. Pointer and hover input is queued on the fixture, a frame is
 * stepped, and the tint and state are read back. The tint is kept apart from the graphic's own
 * colour and multiplied in when the mesh is built. Frame counts matter: the frame that starts a
 * fade still shows the old tint, and the default fade then lasts 100 ms.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace zephyl::ui {
namespace {

using engine::Color;
using engine::Element;
using testing_support::UiFixture;

constexpr Color kUntinted{};
constexpr Color kPressed{200, 200, 200, 255};
constexpr Color kDisabled{200, 200, 200, 128};

class SelectableTest : public UiFixture {
protected:
    SelectableTest() : button(canvas, "button"), graphic(*button.element.GetComponent<Image>()) {}

    struct ButtonBox {
        // The button is added before its image, so it has to find a graphic that arrives after it.
        // Both references point to objects owned by the element tree.
        ButtonBox(Element& canvas, const char* name)
            : element(canvas.CreateChild(name)), control(element.AddComponent<Button>()) {
            engine::RectTransform r;
            r.sizeDelta = {300, 100};
            element.SetRect(r);
            element.AddComponent<Image>().SetColor({100, 150, 250, 255});
        }
        Element& element;
        Button& control;
    };

    // Must stay ahead of the graphic, which is looked up on this button's element during
    // construction.
    ButtonBox button;
    Image& graphic;
};

TEST_F(SelectableTest, AHeldControlFadesToThePressedTintAndBackOverTheFadeDuration) {
    Step();
    ui.Input().PointerDown(CentreOf(button.element));
    Step();
    EXPECT_EQ(graphic.GetTint(), kUntinted);  // the frame that starts the fade shows its start
    EXPECT_TRUE(engine.NextFrameRequested());
    Step(3);  // 50 ms of the 100
    const Color halfway = graphic.GetTint();
    EXPECT_LT(halfway.r, 255);
    EXPECT_GT(halfway.r, kPressed.r);
    // Seven frames have passed since the start, about 117 ms, so the 100 ms fade is over.
    Step(4);
    EXPECT_EQ(graphic.GetTint(), kPressed);
    EXPECT_EQ(graphic.GetColor(), (Color{100, 150, 250, 255}));  // the app's colour stays
    // Colour times tint over 255, rounded down: 100 × 200 / 255 = 78.4 gives 78, and 150 × 200 /
    // 255 = 117.6 gives 117.
    EXPECT_EQ(graphic.Mesh().GetVertex(0).color, (Color{78, 117, 196, 255}));

    // Once the fade is over nothing asks for frames or draws: an idle window stays idle.
    Step();
    EXPECT_FALSE(engine.NextFrameRequested());
    EXPECT_FALSE(engine.Changed());

    ui.Input().PointerUp(CentreOf(button.element));
    Step(8);
    EXPECT_EQ(graphic.GetTint(), kUntinted);
    EXPECT_FALSE(engine.NextFrameRequested());
}

TEST_F(SelectableTest, ALongWaitBeforeThePressDoesNotSkipTheFade) {
    Step();
    ui.Input().PointerDown(CentreOf(button.element));
    // This one frame is as long as the whole fade. Counting its time would finish the fade before
    // any of it was seen, so the fade has to start from zero here.
    engine.Step(0.1f);  // an idle shell woke for the press after waiting a tenth of a second
    EXPECT_EQ(graphic.GetTint(), kUntinted);
    Step();
    EXPECT_NE(graphic.GetTint(), kPressed);
}

TEST_F(SelectableTest, EachStateShowsItsColourTimesTheMultiplier) {
    ColorBlock colors;
    colors.normal = {250, 250, 250, 255};
    colors.highlighted = {230, 230, 230, 255};
    colors.pressed = {100, 100, 100, 255};
    colors.disabled = {90, 90, 90, 90};
    colors.colorMultiplier = 2;
    // Without a fade one frame is enough to reach the final tint.
    colors.fadeDuration = 0;
    button.control.SetColors(colors);
    Step();
    EXPECT_EQ(graphic.GetTint(), (Color{255, 255, 255, 255}));  // capped at full

    ui.Hover().MoveTo(CentreOf(button.element));
    Step();
    // Highlighted and normal both cap at 255 (230 × 2 and 250 × 2), so the tint cannot tell them
    // apart and the state is checked as well.
    EXPECT_EQ(button.control.CurrentState(), Selectable::State::Highlighted);
    EXPECT_EQ(graphic.GetTint(), (Color{255, 255, 255, 255}));
    ui.Input().PointerDown(CentreOf(button.element));
    Step();
    EXPECT_EQ(button.control.CurrentState(), Selectable::State::Pressed);
    EXPECT_EQ(graphic.GetTint(), (Color{200, 200, 200, 255}));
    ui.Input().PointerUp(CentreOf(button.element));
    // The hover still rests on the button after the release, so it has to leave before the state
    // can be expected to be Normal.
    ui.Hover().Leave();
    Step();
    EXPECT_EQ(button.control.CurrentState(), Selectable::State::Normal);

    button.control.SetInteractable(false);
    Step();
    // The multiplier applies to alpha too: 90 × 2 = 180 in the four channels.
    EXPECT_EQ(graphic.GetTint(), (Color{180, 180, 180, 180}));
    // Dropping the transition clears the tint at once, with no frame in between.
    button.control.SetTransition(Selectable::Transition::None);
    EXPECT_EQ(graphic.GetTint(), kUntinted);
}

TEST_F(SelectableTest, AControlDisabledFromItsFirstFrameShowsItAtOnceAndIgnoresPresses) {
    ButtonBox later(canvas, "later");
    later.control.SetInteractable(false);
    Step();
    Image& image = *later.element.GetComponent<Image>();
    EXPECT_EQ(image.GetTint(), kDisabled);

    ui.Input().PointerDown(CentreOf(later.element));
    // Ten frames outlast the fade, so a press that had any effect would show by now.
    Step(10);
    EXPECT_EQ(image.GetTint(), kDisabled);
    ui.Input().PointerUp(CentreOf(later.element));
    later.control.SetInteractable(true);
    Step(10);
    EXPECT_EQ(image.GetTint(), kUntinted);
}

TEST_F(SelectableTest, ANamedTargetGraphicTakesTheTintAndTheOwnGraphicIsHandedBackClean) {
    Element& label = Box(button.element, "label", {300, 100});
    Text& text = label.AddComponent<Text>();
    // The label covers the button, so it is taken out of hit testing to let the press land on the
    // button's own image.
    text.SetRaycastTarget(false);
    ui.Input().PointerDown(CentreOf(button.element));
    Step(10);
    EXPECT_EQ(graphic.GetTint(), kPressed);

    // Changing the target in the middle of a press moves the tint over immediately: the old
    // graphic is cleared and the new one gets the pressed tint without a frame.
    button.control.SetTargetGraphic(&text);
    EXPECT_EQ(graphic.GetTint(), kUntinted);
    EXPECT_EQ(text.GetTint(), kPressed);
    EXPECT_EQ(button.control.TargetGraphic(), &text);
}

TEST_F(SelectableTest, AToggleShowsItsPressAndLetsGoWhenAScrollViewTakesTheDrag) {
    Element& view = ImageBox(canvas, "view", {400, 400}, {0, 500});
    Element& content = view.CreateChild("content");
    content.SetRect({{0, 1}, {1, 1}, {0, 0}, {0, 1000}, {0.5f, 1}, 0, {1, 1}});
    auto& scroll = view.AddComponent<ScrollRect>();
    scroll.SetContent(&content);
    scroll.SetAxes(false, true);
    Element& item = ImageBox(content, "item", {400, 100});
    // The item's centre is 100 below the top of the 1000-unit content, well inside the 400-unit
    // view, so the pointer can reach it.
    item.SetAnchoredPosition({0, 400});
    Toggle& toggle = item.AddComponent<Toggle>();
    Step();

    ui.Input().PointerDown(CentreOf(item));
    Step(10);
    EXPECT_EQ(toggle.CurrentState(), Selectable::State::Pressed);
    for (int i = 1; i <= 5; ++i) {
        // The centre is read afresh on each pass. Once the content follows the drag the item moves
        // too, so the pointer keeps running ahead of it.
        ui.Input().PointerMove(CentreOf(item) + Vec2{0, 20.0f * i});
        Step();
    }
    EXPECT_EQ(toggle.CurrentState(), Selectable::State::Normal);
    ui.Input().PointerUp(CentreOf(item));
    Step();
    // The scroll view owns the drag by now, so lifting the finger over the toggle must not count
    // as a click.
    EXPECT_FALSE(toggle.IsOn());
}

}  // namespace
}  // namespace zephyl::ui
