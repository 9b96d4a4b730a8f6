/*
 * Checks the pure text functions behind an editable field: finding a word, moving the caret,
 * cutting and replacing, and filtering typed text. They need no fixture or canvas. Positions and
 * limits count characters, which matters because each Chinese character here takes three bytes in
 * UTF-8.
 */
#include <gtest/gtest.h>

#include "platform/ui/TextEditing.h"
#include "platform/ui/TextFilter.h"

namespace zephyl::ui {
namespace {

TEST(TextEditingTest, WordsAreRunsOfOneKindAndChineseIsOneRun) {
    struct Case {
        const char* text;
        std::size_t index;
        TextSelection word;
    };
    // Ranges exclude their end. The mixed text has 13 characters: the space is 5, the Chinese run
    // 6 to 9, the comma 10 and "ok" 11 to 12. An underscore and digits belong to the same run as
    // letters.
    const Case cases[] = {
        {"hello 你好世界，ok", 0, {0, 5}},     // letters
        {"hello 你好世界，ok", 7, {6, 10}},    // the Chinese run, whatever character is hit
        {"hello 你好世界，ok", 10, {10, 11}},  // a mark alone
        {"hello 你好世界，ok", 5, {5, 6}},     // white space
        {"hello 你好世界，ok", 99, {11, 13}},  // past the end: the last word
        {"a_1b", 2, {0, 4}},
        {"", 0, {0, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(WordAt(c.text, c.index), c.word) << c.text << c.index;
}

TEST(TextEditingTest, CaretStepsCollapseOrExtendTheSelection) {
    struct Case {
        TextSelection from;
        CaretStep step;
        bool extend;
        TextSelection to;
    };
    // Pairs are anchor, then caret, so {3, 1} is a selection made backwards; stepping right still
    // collapses it to 3, the larger edge. Extending moves only the caret. {9, 9} is first brought
    // to {4, 4} and then steps to 3.
    const Case cases[] = {
        {{2, 2}, CaretStep::Left, false, {1, 1}},  {{0, 0}, CaretStep::Left, false, {0, 0}},
        {{4, 4}, CaretStep::Right, false, {4, 4}},  // the end of a four-character text
        {{1, 3}, CaretStep::Left, false, {1, 1}},   // a selection collapses to its own edge
        {{3, 1}, CaretStep::Right, false, {3, 3}}, {{2, 2}, CaretStep::Left, true, {2, 1}},
        {{2, 2}, CaretStep::Home, true, {2, 0}},   {{2, 2}, CaretStep::End, false, {4, 4}},
        {{9, 9}, CaretStep::Left, false, {3, 3}},  // beyond the text: clamped first
    };
    for (const Case& c : cases)
        EXPECT_EQ(StepCaret(c.from, c.step, 4, c.extend), c.to)
            << c.from.anchor << "," << c.from.caret << " step " << static_cast<int>(c.step);
}

TEST(TextEditingTest, SlicesAndReplacementsCountCharactersNotBytes) {
    EXPECT_EQ(CharacterSlice("你好ab世界", 1, 4), "好ab");
    EXPECT_EQ(CharacterSlice("你好", 1, 9), "好");
    // An end before the start gives an empty slice, whereas a replacement sorts its two ends: {3,
    // 1} removes characters 1 and 2.
    EXPECT_EQ(CharacterSlice("你好", 2, 1), "");
    EXPECT_EQ(ReplaceSelection("你好世界", {3, 1}, "X"), "你X界");
    EXPECT_EQ(ReplaceSelection("你好", {2, 2}, "吗"), "你好吗");
}

TEST(TextEditingTest, AcceptedTextFollowsTheContentTypeAndTheLimitInCharacters) {
    using T = TextContentType;
    struct Case {
        const char* incoming;
        const char* before;
        const char* after;
        T type;
        // Counts the text before and after the caret too; 0 means no limit.
        int limit;
        const char* accepted;
    };
    // Unwanted characters are dropped before the limit is applied: the phone number has 13 digits
    // once its spaces and dash are gone, and the first 11 are kept. With one character already
    // present and a limit of 3, only two of the five typed ones fit.
    const Case cases[] = {
        {"138 0013-8000 99", "", "", T::IntegerNumber, 11, "13800138000"},
        {"-5", "", "12", T::IntegerNumber, 0, "-5"},
        {"-5", "1", "", T::IntegerNumber, 0, "5"},  // a minus only first
        {"7", "", "-1", T::IntegerNumber, 0, ""},   // nothing before the minus
        {"-", "", "-1", T::IntegerNumber, 0, ""},
        {"1.5.2", "", "", T::DecimalNumber, 0, "1.52"},
        {".", "1", "2.5", T::DecimalNumber, 0, ""},  // the point is after the caret already
        {"a字b_9", "", "", T::Alphanumeric, 0, "ab9"},
        {"你好吗世界", "我", "", T::Standard, 3, "你好"},  // never half a character
        {"一\n二\r三", "", "", T::Standard, 0, "一二三"},
        {"x", "ab", "cd", T::Standard, 4, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AcceptedText(c.incoming, c.before, c.after, c.type, c.limit), c.accepted)
            << c.incoming << " between " << c.before << " and " << c.after;
}

}  // namespace
}  // namespace zephyl::ui
