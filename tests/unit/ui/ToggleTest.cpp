/*
 * Checks how grouped toggles keep one of them on and when they report a change. The fixture's
 * three toggles write to one journal, so a test can compare the callbacks and their order
 * together. Changes come straight from a setter or through Tap, which runs two frames.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

namespace zephyl::ui {
namespace {

using engine::Element;
using testing_support::UiFixture;

// Three toggles side by side in one group; every value callback is written to
// the journal as "<index>:on" or "<index>:off".
class ToggleTest : public UiFixture {
protected:
    ToggleTest() : group(canvas.AddComponent<ToggleGroup>()) {
        for (int i = 0; i < 3; ++i) {
            Element& e =
                ImageBox(canvas, "t" + std::to_string(i), {100, 100}, {-200.0f + 200 * i, 0});
            Element& check = Box(e, "check", {50, 50});
            Toggle& t = e.AddComponent<Toggle>();
            t.SetGraphic(&check);
            t.SetGroup(&group);
            // The index is captured by value because the loop variable is gone by the time a
            // callback runs.
            t.onValueChanged.AddListener([this, i](bool on) {
                journal.push_back(std::to_string(i) + (on ? ":on" : ":off"));
            });
            toggles.push_back(&t);
        }
    }

    ToggleGroup& group;
    std::vector<Toggle*> toggles;
    std::vector<std::string> journal;
};

TEST_F(ToggleTest, TurningOneOnTurnsTheOthersOffBeforeItsOwnCallback) {
    toggles[0]->SetIsOn(true);
    Tap(toggles[2]->GetElement());
    EXPECT_EQ(journal, (std::vector<std::string>{"0:on", "0:off", "2:on"}));
    EXPECT_EQ(group.GetFirstActiveToggle(), toggles[2]);
    EXPECT_TRUE(toggles[2]->GetGraphic()->ActiveSelf());
    EXPECT_FALSE(toggles[0]->GetGraphic()->ActiveSelf());
}

TEST_F(ToggleTest, CallbacksOnlyOnChangeAndTheGroupKeepsOneOn) {
    toggles[1]->SetIsOn(true);
    toggles[1]->SetIsOn(true);      // no change, no callback
    Tap(toggles[1]->GetElement());  // cannot switch the only one off
    // The setter is held to the same rule as the tap: until switching off is allowed, toggle 1
    // stays on and nothing is added to the journal.
    toggles[1]->SetIsOn(false);
    EXPECT_TRUE(toggles[1]->IsOn());
    EXPECT_EQ(journal, (std::vector<std::string>{"1:on"}));

    group.SetAllowSwitchOff(true);
    Tap(toggles[1]->GetElement());
    EXPECT_FALSE(toggles[1]->IsOn());
    EXPECT_FALSE(group.AnyTogglesOn());
    EXPECT_EQ(journal.back(), "1:off");
}

TEST_F(ToggleTest, SilentSetKeepsTheGroupRuleWithoutCallbacks) {
    toggles[0]->SetIsOnWithoutNotify(true);
    // Turning 1 on silently still turns 0 off, which leaves toggle 1 as the sole active one.
    toggles[1]->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(group.ActiveToggles(), (std::vector<Toggle*>{toggles[1]}));
}

TEST_F(ToggleTest, FirstShowRepairsTheStoredState) {
    Step();  // none was on: the first is turned on, silently
    EXPECT_TRUE(toggles[0]->IsOn());
    EXPECT_TRUE(journal.empty());
}

TEST_F(ToggleTest, ALoneToggleFlipsAndANonInteractableOneStays) {
    // It spans y 250 to 350, clear of the group's row at -50 to 50, and joins no group, so a
    // second tap can switch it off.
    Element& e = ImageBox(canvas, "alone", {100, 100}, {0, 300});
    Toggle& alone = e.AddComponent<Toggle>();
    Tap(e);
    EXPECT_TRUE(alone.IsOn());
    Tap(e);
    EXPECT_FALSE(alone.IsOn());
    alone.SetInteractable(false);
    Tap(e);
    EXPECT_FALSE(alone.IsOn());
}

}  // namespace
}  // namespace zephyl::ui
