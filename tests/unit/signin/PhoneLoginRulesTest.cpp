#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/signin/PhoneLoginRules.h"

namespace zephyl {
namespace {

using Texts = std::vector<std::string>;

TEST(PhoneLoginRulesTest, TheCountDownShowsWholeSecondsRoundedUpAndNothingOnceOver) {
    struct Case {
        float left;
        const char* line;
    };
    for (const Case& c :
         {Case{60, "重新获取 <color=#646AFE>60 S</color>"},
          Case{60 - 1.0f / 60, "重新获取 <color=#646AFE>60 S</color>"},
          Case{59, "重新获取 <color=#646AFE>59 S</color>"},
          Case{0.01f, "重新获取 <color=#646AFE>1 S</color>"}, Case{0, ""}, Case{-0.01f, ""}})
        EXPECT_EQ(CountDownLine(c.left), c.line) << c.left;
}

TEST(PhoneLoginRulesTest, ANumberNeedsElevenCharactersAndACodeFour) {
    EXPECT_FALSE(IsCompletePhoneNumber("1380013800"));
    EXPECT_TRUE(IsCompletePhoneNumber("13800138000"));
    EXPECT_FALSE(IsCompletePhoneNumber("138001380001"));
    EXPECT_FALSE(IsCompleteCode("123"));
    EXPECT_TRUE(IsCompleteCode("1234"));
    EXPECT_TRUE(IsCompleteCode("123456"));
}

TEST(PhoneLoginRulesTest, DigitBoxesShowOneCharacterEachAndNothingPastTheCode) {
    EXPECT_EQ(DigitBoxTexts("1234", 4), Texts({"1", "2", "3", "4"}));
    EXPECT_EQ(DigitBoxTexts("12", 4), Texts({"1", "2", "", ""}));
    EXPECT_EQ(DigitBoxTexts("123456", 4), Texts({"1", "2", "3", "4"}));
    EXPECT_EQ(DigitBoxTexts("", 4), Texts({"", "", "", ""}));
    // Characters, not bytes: a full-width digit fills one box.
    EXPECT_EQ(DigitBoxTexts("１2", 3), Texts({"１", "2", ""}));
}

}  // namespace
}  // namespace zephyl
