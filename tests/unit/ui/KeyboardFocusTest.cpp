/*
 * Drives the keyboard focus with key presses and checks which control holds it, when its ring is
 * shown and which keys a control takes for itself. The fixture lays out six controls in rows, so
 * their reading order is also the Tab order. Press sends a key and steps a frame, after which the
 * tests look at FocusedName, the ring target, the control's own state or the journal of clicks.
 * The last test counts the notices of a changed tree.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/KeyboardFocus.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

namespace zephyl::ui {
namespace {

using engine::Element;
using testing_support::UiFixture;

// A screen of two buttons over a field, a slider and two radios, each click written to the
// journal.
class KeyboardFocusTest : public UiFixture {
protected:
    // The rows at y 600, 300, 0 and -300, each read from left to right, give the order first,
    // second, field, slider, radio0, radio1 that the tests count their Tabs by.
    KeyboardFocusTest() {
        first = &CountingButton(canvas, "first", {-200, 600});
        second = &CountingButton(canvas, "second", {200, 600});
        Element& f = ImageBox(canvas, "field", {600, 100}, {0, 300});
        field = &f.AddComponent<InputField>();
        field->SetTextComponent(&Box(f, "text", {600, 100}).AddComponent<Text>());
        Element& s = ImageBox(canvas, "slider", {600, 40}, {0, 0});
        slider = &s.AddComponent<Slider>();
        auto& group = canvas.AddComponent<ToggleGroup>();
        for (int i = 0; i < 2; ++i) {
            Element& e = ImageBox(canvas, "radio" + std::to_string(i), {200, 100},
                                  {-200.0f + 400 * i, -300});
            radios.push_back(&e.AddComponent<Toggle>());
            radios.back()->SetGroup(&group);
        }
        Step();
    }
    Element& CountingButton(Element& parent, const std::string& name, Vec2 at) {
        Element& e = ImageBox(parent, name, {200, 100}, at);
        // The name is captured by value: callers pass literals, so the string behind the reference
        // is gone before the first click.
        e.AddComponent<Button>().onClick.AddListener([this, name] { journal.push_back(name); });
        return e;
    }
    void Press(Key key, bool shift = false) {
        ui.Input().PressKey(key, shift);
        Step();
    }
    std::string FocusedName() {
        Element* focused = ui.Focus().Focused();
        return focused ? focused->Name() : "";
    }

    Element* first;
    Element* second;
    InputField* field;
    Slider* slider;
    std::vector<Toggle*> radios;
    std::vector<std::string> journal;
};

TEST_F(KeyboardFocusTest, TabGoesRoundInReadingOrderAndTheFirstTabShowsTheRing) {
    EXPECT_EQ(FocusedName(), "first");  // the screen's first control
    EXPECT_EQ(ui.Focus().RingTarget(), nullptr);
    // The first Tab only reveals the ring on the control that already has the focus; the ones
    // after it move.
    Press(Key::Tab);
    EXPECT_EQ(ui.Focus().RingTarget(), first);
    std::vector<std::string> visited;
    // Six controls and six presses: starting from "first", the round ends there again.
    for (int i = 0; i < 6; ++i) {
        Press(Key::Tab);
        visited.push_back(FocusedName());
    }
    EXPECT_EQ(visited,
              (std::vector<std::string>{"second", "field", "slider", "radio0", "radio1", "first"}));
    // With Shift the order is reversed, and from the first control it wraps to the last.
    Press(Key::Tab, true);
    EXPECT_EQ(FocusedName(), "radio1");
    EXPECT_TRUE(ui.Focus()
                    .Tree()
                    .Find(*radios[1]->GetElement().Parent()->FindChild("radio1"))
                    ->state.focused);
}

TEST_F(KeyboardFocusTest, EnterAndSpaceActivateOnlyWhileKeysAreInUse) {
    Press(Key::Enter);  // a mouse user's Enter presses nothing unseen
    EXPECT_TRUE(journal.empty());
    Press(Key::Tab);
    Press(Key::Enter);
    Press(Key::Tab);
    Press(Key::Space);
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "second"}));
    Tap(*second);  // a press hides the ring again
    EXPECT_EQ(ui.Focus().RingTarget(), nullptr);
}

TEST_F(KeyboardFocusTest, ArrowsMoveASliderAndChooseWithinAGroup) {
    Press(Key::Tab);
    // From "first", three more presses pass second and field and stop at the slider.
    for (int i = 0; i < 3; ++i) Press(Key::Tab);  // the slider
    Press(Key::Right);
    Press(Key::Up);
    Press(Key::Left);
    // Right and Up each add a step and Left takes one back, which leaves a single step of 0.1.
    EXPECT_FLOAT_EQ(slider->GetValue(), 0.1f);
    Press(Key::Tab);  // the first radio, on as its group's first
    ASSERT_TRUE(radios[0]->IsOn());
    // Within a group an arrow moves the focus and the choice together, and the group switches the
    // other radio off.
    Press(Key::Right);
    EXPECT_TRUE(radios[1]->IsOn());
    EXPECT_FALSE(radios[0]->IsOn());
    EXPECT_EQ(FocusedName(), "radio1");
    Press(Key::Down);  // round to the first again
    EXPECT_TRUE(radios[0]->IsOn());
}

TEST_F(KeyboardFocusTest, AFieldReachedByTabTakesTheTextAndKeepsItsKeys) {
    Press(Key::Tab);
    Press(Key::Tab);
    // The first press shows the ring on "first", the second moves to "second" and the third
    // reaches the field, which starts editing without a tap.
    Press(Key::Tab);
    ASSERT_TRUE(field->IsFocused());
    ui.Input().EnterText("13 8");
    Press(Key::Left);  // the caret moves; the focus stays
    Press(Key::Enter);
    EXPECT_EQ(FocusedName(), "field");
    EXPECT_EQ(field->GetText(), "13 8");
    // The field kept Enter for itself, so no button was pressed by it.
    EXPECT_TRUE(journal.empty());
    Press(Key::Tab);
    // Leaving by Tab must end the editing too, or typed text would still go to the field.
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(FocusedName(), "slider");
}

TEST_F(KeyboardFocusTest, TheFocusReturnsWhenTheScreenAboveCloses) {
    Press(Key::Tab);
    Press(Key::Tab);  // second
    // It fills the whole canvas, so the controls under it leave the tree and the focus moves to
    // the only button on it.
    Element& screen = ImageBox(canvas, "screen", {1080, 1920});
    CountingButton(screen, "ok", {0, 0});
    Step(2);
    EXPECT_EQ(FocusedName(), "ok");
    Press(Key::Enter);
    EXPECT_EQ(journal, (std::vector<std::string>{"ok"}));
    screen.Destroy();
    Step(2);
    // The focus goes back to the control that had it before, not to the first in reading order.
    EXPECT_EQ(FocusedName(), "second");
}

TEST_F(KeyboardFocusTest, ListenersHearOfAChangedTreeOnceAFrameAndNotOfStillFrames) {
    int heard = 0;
    ui.Focus().SetOnTreeChanged([&] { ++heard; });
    Step(5);
    EXPECT_EQ(heard, 0);
    // Two changes within the same frame are reported by a single call.
    first->SetActive(false);
    second->SetActive(false);
    Step();
    EXPECT_EQ(heard, 1);
    Step(3);
    EXPECT_EQ(heard, 1);
}

}  // namespace
}  // namespace zephyl::ui
