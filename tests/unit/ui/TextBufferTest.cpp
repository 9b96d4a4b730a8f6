#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/ui/TextBuffer.h"
#include "platform/ui/TextEditing.h"
#include "platform/ui/Utf8.h"

namespace zephyl::ui {
namespace {

// What the buffer answers must be what a walk over the whole text finds, whichever characters it
// looked up before.
void ExpectSameAsAWalk(const TextBuffer& buffer, const std::string& text, std::size_t index) {
    ASSERT_EQ(buffer.Str(), text);
    ASSERT_EQ(buffer.Length(), CharacterCount(text));
    EXPECT_EQ(buffer.ByteOffset(index), ByteOffsetOfCharacter(text, index)) << index;
}

// Malformed sequences on either side of an edit join their new neighbours: a lead byte left alone
// and the continuation bytes typed after it become one character, and come apart again.
TEST(TextBufferTest, CharactersAreCountedAcrossTheSeamsOfAnEdit) {
    struct Case {
        std::string text;
        std::size_t from, to;
        std::string insert;
        std::size_t length;
    };
    const Case cases[] = {
        {"你好", 1, 1, "ab", 4},
        {"a\xe4", 2, 2, "\xb8\xad", 2},       // "a" and a completed "中"
        {"a\xe4\xb8\xad", 1, 2, "", 1},       // "中" taken out whole
        {"\xe4x\xad", 1, 2, "\xb8", 1},       // the middle byte put back: "中"
        {"\xe4\xb8", 2, 2, "\xad", 1},        // two strays and the last byte: "中"
        {"\xad\xad\xad", 0, 0, "\xe4", 2},    // a lead takes two strays, the third stays one
        {"ab\xf0\x9f\x98", 5, 5, "\x8a", 3},  // "ab😊"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TextBuffer buffer;
        buffer.Assign(c.text);
        const std::string expected = ReplaceSelection(c.text, {c.from, c.to}, c.insert);
        EXPECT_EQ(buffer.Replace(c.from, c.to, c.insert), expected != c.text);
        EXPECT_EQ(buffer.Length(), c.length);
        for (std::size_t i = 0; i <= c.length + 1; ++i) ExpectSameAsAWalk(buffer, expected, i);
    }
}

// Edits and look-ups in any order, over text with malformed bytes among the characters.
TEST(TextBufferTest, EditsAndLookUpsAgreeWithAWalkOverTheText) {
    const std::string pieces[] = {"a", "中", "😊", "\xe4", "\xb8", "\xad", "\xf0\x9f", " ", "é"};
    std::mt19937 random(27);
    auto pick = [&](std::size_t below) {
        return std::uniform_int_distribution<std::size_t>(0, below)(random);
    };
    TextBuffer buffer;
    std::string text;
    for (int step = 0; step < 3000; ++step) {
        const std::size_t length = CharacterCount(text);
        if (pick(3) == 0) {
            ExpectSameAsAWalk(buffer, text, pick(length + 1));
            continue;
        }
        std::string insert;
        for (std::size_t n = pick(3); n > 0; --n) insert += pieces[pick(std::size(pieces) - 1)];
        const std::size_t from = pick(length);
        const std::size_t to = std::min(length, from + pick(2));
        text = ReplaceSelection(text, {from, to}, insert);
        buffer.Replace(from, to, insert);
        ExpectSameAsAWalk(buffer, text, from);
        if (text.size() > 200) {
            text.clear();
            buffer.Assign("");
        }
    }
    EXPECT_EQ(buffer.Slice(1, 3), CharacterSlice(text, 1, 3));
}

}  // namespace
}  // namespace zephyl::ui
