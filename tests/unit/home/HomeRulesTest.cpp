/*
 * Checks the home page's rules as plain functions, without opening a screen: turning a slider
 * position into a heartbeat and back, whether the profile is still needed, and what the try button
 * does.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

#include "screens/home/HomeRules.h"

namespace zephyl {
namespace {

TEST(HomeRulesTest, TheHeartbeatIsTheSliderTimesAHundredTruncated) {
    struct Case {
        float slider;
        std::int32_t heartbeat;
    };
    // Truncated, not rounded: 0.555 gives 55 and 0.999 gives 99, so 100 needs the slider at its
    // very end.
    for (const Case& c : {Case{0, 0}, Case{0.555f, 55}, Case{0.999f, 99}, Case{1, 100}}) {
        EXPECT_EQ(HeartbeatOf(c.slider), c.heartbeat) << c.slider;
    }
    // Every value the home page stores comes back from its slider position unchanged (53 and 59
    // are floats just under their hundredths).
    for (std::int32_t stored = 0; stored <= 100; ++stored)
        EXPECT_EQ(HeartbeatOf(StoredSliderValue(std::to_string(stored))), stored) << stored;
    EXPECT_EQ(HeartbeatText(100), "心动值100%");
    EXPECT_EQ(HeartbeatText(0), "心动值0%");
    // Has a space before the 0 that HeartbeatText(0) lacks, so the two texts must not be swapped.
    EXPECT_EQ(kNoHeartbeatText, "心动值 0%");
}

TEST(HomeRulesTest, AStoredHeartbeatGivesItsTextAndSliderOrFails) {
    EXPECT_EQ(StoredHeartbeat("100"), 100);
    EXPECT_FLOAT_EQ(StoredSliderValue("100"), 1);
    EXPECT_FLOAT_EQ(StoredSliderValue("55"), 0.55f);
    // The whole string has to be a number; trailing letters and leading spaces are refused as
    // well.
    for (const char* broken : {"", "5x", "x", " 5"}) {
        EXPECT_THROW(StoredHeartbeat(broken), std::runtime_error) << broken;
        EXPECT_THROW(StoredSliderValue(broken), std::runtime_error) << broken;
    }
}

// Only a gender of 0 or 1 counts as chosen; 2 is treated like a missing value.
TEST(HomeRulesTest, TheProfileIsAskedForUntilASexIsChosen) {
    struct Case {
        std::optional<std::string> record;
        bool needsProfile;
    };
    const Case cases[] = {
        {std::nullopt, true},
        {R"({"phone_number":"13800000000"})", true},
        {R"({"myself":{}})", true},
        {R"({"myself":{"gender":2}})", true},
        {R"({"myself":{"gender":1}})", false},
        {R"({"myself":{"gender":0}})", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NeedsProfile(c.record), c.needsProfile) << c.record.value_or("no record");
}

// Enabling comes before selecting when both are lacking, and a true third argument opens the trial
// whatever the first two say.
TEST(HomeRulesTest, TheTryButtonOpensTheTrialOnlyWithTheKeyboardReady) {
    EXPECT_EQ(TryKeyboardAction(true, true, false), TryKeyboard::OpenTrial);
    EXPECT_EQ(TryKeyboardAction(true, false, false), TryKeyboard::SelectKeyboard);
    EXPECT_EQ(TryKeyboardAction(false, true, false), TryKeyboard::EnableKeyboard);
    EXPECT_EQ(TryKeyboardAction(false, false, false), TryKeyboard::EnableKeyboard);
    EXPECT_EQ(TryKeyboardAction(false, false, true), TryKeyboard::OpenTrial);
}

}  // namespace
}  // namespace zephyl
