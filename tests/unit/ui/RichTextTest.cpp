/*
 * Checks that colour tags split a string into coloured runs, first on the parser alone and then
 * through a Text component. The parser takes the base colour for characters outside tags, and the
 * component supplies its own colour for that. Markup that is not a valid colour tag stays in the
 * text as written.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"

namespace zephyl::ui {
namespace {

using engine::Color;
constexpr Color kBase{10, 20, 30, 255};
constexpr Color kBlue{0x64, 0x6A, 0xFE, 255};

TEST(RichTextTest, ColourTagsBecomeRuns) {
    struct Case {
        const char* text;
        std::vector<TextRun> runs;
    };
    // Tags nest, so a closing tag returns to the colour around it: after "c" the run "d" is red
    // again. Six digits mean full alpha and eight carry their own. A rejected opening tag leaves
    // its closing tag as plain text too, and an empty tag yields no run.
    const Case cases[] = {
        {"", {}},
        {"plain", {{"plain", kBase}}},
        {"重新获取 <color=#646AFE>59 S</color>", {{"重新获取 ", kBase}, {"59 S", kBlue}}},
        {"<color=#646afe80>half</color>", {{"half", Color{0x64, 0x6A, 0xFE, 0x80}}}},
        {"a<color=#FF0000>b<color=#00FF00>c</color>d</color>e",
         {{"a", kBase},
          {"b", {255, 0, 0, 255}},
          {"c", {0, 255, 0, 255}},
          {"d", {255, 0, 0, 255}},
          {"e", kBase}}},
        {"<color=#FF0000>open to the end", {{"open to the end", {255, 0, 0, 255}}}},
        {"stray </color> close", {{"stray </color> close", kBase}}},
        {"<color=#GG0000>bad</color>", {{"<color=#GG0000>bad</color>", kBase}}},
        {"<b>bold</b> <color=red>x</color>", {{"<b>bold</b> <color=red>x</color>", kBase}}},
        {"<color=#FF0000></color>", {}},
        {"a < b", {{"a < b", kBase}}},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseRichText(c.text, kBase), c.runs) << c.text;
}

class TextTest : public testing_support::UiFixture {};

TEST_F(TextTest, KeepsTheRawStringAndFollowsColourAndRichTextSwitch) {
    Text& text = canvas.CreateChild("t").AddComponent<Text>();
    text.SetText("<color=#646AFE>60</color> S");
    EXPECT_EQ(text.GetText(), "<color=#646AFE>60</color> S");
    EXPECT_EQ(text.PlainText(), "60 S");
    text.SetColor(kBase);
    EXPECT_EQ(text.Runs().back(), (TextRun{" S", kBase}));
    // With the switch off the markup itself becomes visible, which works because the raw string is
    // kept beside the parsed runs.
    text.SetRichText(false);
    EXPECT_EQ(text.Runs(), (std::vector<TextRun>{{"<color=#646AFE>60</color> S", kBase}}));
}

}  // namespace
}  // namespace zephyl::ui
