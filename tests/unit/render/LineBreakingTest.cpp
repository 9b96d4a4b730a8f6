#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/render/FontLibrary.h"
#include "platform/render/LineBreaking.h"

namespace zephyl::render {
namespace {

constexpr engine::Color kInk{0, 0, 0, 255};
constexpr engine::Color kRed{255, 0, 0, 255};

// The lines as a reader would check them: where each starts and what it shows.
std::string Describe(const BrokenText& text) {
    std::string out = std::to_string(text.characters) + " characters\n";
    for (const Line& line : text.lines) {
        out += std::to_string(line.start) + "@" + std::to_string(line.startByte) + " [";
        for (const PlacedGlyph& glyph : line.glyphs) {
            const char32_t c = glyph.codePoint;
            out += c < 0x80 ? std::string(1, static_cast<char>(c)) : "U+" + std::to_string(c);
            out += "#" + std::to_string(glyph.index) + " ";
        }
        out += "]\n";
    }
    return out;
}

class LineBreakingTest : public ::testing::Test {
protected:
    // Breaks `before` whole, then again as `after`, and expects what breaking `after` whole makes.
    // Answers how many characters breaking again went through.
    std::size_t ExpectRebreakLikeBreak(const std::vector<ui::TextRun>& before,
                                       const std::vector<ui::TextRun>& after, float width) {
        LineBreaker breaker(*fonts, 40, width);
        BrokenText text = breaker.Break(before);
        std::vector<ui::TextRun> runs = before;
        breaker.Rebreak(text, runs, after);
        EXPECT_EQ(runs, after);
        const std::size_t broken = breaker.CharactersBroken();
        const BrokenText whole = breaker.Break(after);
        EXPECT_EQ(text, whole) << "again:\n" << Describe(text) << "whole:\n" << Describe(whole);
        return broken;
    }

    std::shared_ptr<FontLibrary> fonts = FontLibrary::OpenDefault("");
};

// A Chinese character is 40 units wide at 40 px, so a line of 130 holds three: the long text
// below has hundreds of lines, and an edit anywhere in it breaks a few of them again.
// The words of a web page's line painted as one: each glyph lands where the page put it, a
// spacing after each, that between glyphs word joiners hold together (“嗯”, measured as one)
// after the last of them.
TEST_F(LineBreakingTest, LetterSpacingFollowsEveryGlyphButOneAWordJoinerHoldsToTheNext) {
    constexpr float kSpacing = -0.25f;
    LineBreaker breaker(*fonts, 40, 1e6f, kSpacing);
    const BrokenText text = breaker.Break({{"天气“\u2060嗯\u2060”走", kInk}});
    ASSERT_EQ(text.lines.size(), 1u);
    const std::vector<PlacedGlyph>& glyphs = text.lines[0].glyphs;
    ASSERT_EQ(glyphs.size(), 6u);  // the joiners are no glyphs
    const float wide = *fonts->Advance(40, U'天');
    const float open = *fonts->Advance(40, U'“'), close = *fonts->Advance(40, U'”');
    const float step = wide + kSpacing;
    const float held = 2 * step + open + wide + close + 3 * kSpacing;
    const float expected[] = {0, step, 2 * step, 2 * step + open, 2 * step + open + wide, held};
    for (std::size_t i = 0; i < glyphs.size(); ++i) EXPECT_FLOAT_EQ(glyphs[i].x, expected[i]) << i;
    EXPECT_FLOAT_EQ(text.lines[0].width, held + step);
}

TEST_F(LineBreakingTest, AnEditBreaksAgainOnlyTheLinesNearItAndMakesTheWholeTextsLines) {
    std::string paragraph;
    for (int i = 0; i < 100; ++i) paragraph += "一二三四五六七，";
    const std::string line = "一二三";
    struct Case {
        const char* what;
        std::string before;
        std::string after;
        float width;
    };
    const std::vector<Case> cases = {
        {"typed at the end", paragraph, paragraph + "八", 130},
        {"typed at the start", paragraph, "八" + paragraph, 130},
        {"typed in the middle", paragraph, paragraph.substr(0, 300) + "八" + paragraph.substr(300),
         130},
        {"deleted at the end", paragraph, paragraph.substr(0, paragraph.size() - 3), 130},
        {"deleted at the start", paragraph, paragraph.substr(3), 130},
        {"deleted in the middle", paragraph, paragraph.substr(0, 300) + paragraph.substr(303), 130},
        // Where a line ends: "一二三" fills the first line, so "四" starts the second.
        {"typed where a line breaks", line + line, line + "八" + line, 130},
        // A closing mark takes the character before it along; taking one out lets it stay.
        {"typed before a closing mark", "一二三四五", "一二三，四五", 130},
        {"a closing mark deleted", "一二三，四五六", "一二三四五六", 130},
        {"an opening mark typed", "一二三四五六", "一二《三四五六", 130},
        {"a line break typed", paragraph, paragraph.substr(0, 300) + "\n" + paragraph.substr(300),
         130},
        {"a line break deleted", "一二\n三四\n五六", "一二三四\n五六", 130},
        {"a line break at the end", "一二三四", "一二三四\n", 130},
        // Words come back to the line before when the start of a line is deleted.
        {"a word shortened", "hello world again and again", "hello wd again and again", 150},
        {"a space typed", "hello world again", "hello wor ld again", 150},
        {"everything deleted", paragraph, "", 130},
        {"typed into nothing", "", "一二三四五", 130},
        // A malformed byte and the bytes typed after it make one character together.
        {"a character completed", "一二\xe4", "一二\xe4\xb8\xad", 130},
        {"emoji", "😊😊😊😊", "😊😊👍😊😊", 130},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t broken =
            ExpectRebreakLikeBreak({{c.before, kInk}}, {{c.after, kInk}}, c.width);
        // A few lines around the edit (three characters each here) and the edit itself.
        EXPECT_LE(broken, 4 * 8 + 2) << c.what;
    }
}

TEST_F(LineBreakingTest, AnEditOfOneRunKeepsTheColoursOfTheOthers) {
    const std::vector<ui::TextRun> before{
        {"一二三四五", kInk}, {"六七八九十", kRed}, {"一二", kInk}};
    std::vector<ui::TextRun> after = before;
    after[1].text = "六七字八九十";
    ExpectRebreakLikeBreak(before, after, 130);
    after[1].text = "";
    ExpectRebreakLikeBreak(before, after, 130);
}

// A wrap adds the character that wrapped to the glyphs it moves without measuring them again, so
// "，" after a word that filled the rest of a line makes a line wider than the width. Breaking
// again from that line's start would break it again, so it is neither where breaking again
// starts nor where it stops.
TEST_F(LineBreakingTest, ALineAWrapLeftTooWideIsNoStartToBreakAgainFrom) {
    float word = 0;
    for (char32_t c : U"bcdef") word += fonts->Advance(40, c).value_or(0);
    const float width = *fonts->Advance(40, 'a') + *fonts->Advance(40, ' ') + word;
    ASSERT_GT(*fonts->Advance(40, U'，'), width - word);
    {
        LineBreaker breaker(*fonts, 40, width);
        const BrokenText text = breaker.Break({{"a bcdef，gh", kInk}});
        ASSERT_EQ(text.lines.size(), 3u);
        EXPECT_GT(text.lines[1].width, width);
        EXPECT_FALSE(text.lines[1].freshStart);
    }
    // An edit on the line after it; a line break that made a line start fresh where it now
    // starts too wide.
    ExpectRebreakLikeBreak({{"a bcdef，gh ij", kInk}}, {{"a bcdef，gh iX", kInk}}, width);
    ExpectRebreakLikeBreak({{"a\nbcdef，gh", kInk}}, {{"a bcdef，gh", kInk}}, width);
}

// Random edits, one after another, of a text of every kind of character a line breaks at or not:
// whatever the edit, breaking again makes the lines that breaking the whole text makes.
TEST_F(LineBreakingTest, RandomEditsBreakAsTheWholeTextDoes) {
    const std::vector<std::string> pieces = {"一", "二", "，", "。",     "《",       "》",
                                             " ",  "a",  "bc", "hello ", "\n",       "(",
                                             ")",  ",",  "😊",  "\xe4",   "\xb8\xad", "…"};
    std::mt19937 random(27);
    auto pick = [&](std::size_t below) {
        return std::uniform_int_distribution<std::size_t>(0, below - 1)(random);
    };
    const float widths[] = {45, 130, 250};
    for (int round = 0; round < 30; ++round) {
        LineBreaker breaker(*fonts, 40, widths[round % 3]);
        std::string text;
        for (std::size_t n = 20 + pick(200); n > 0; --n) text += pieces[pick(pieces.size())];
        std::vector<ui::TextRun> runs{{text, kInk}};
        BrokenText kept = breaker.Break(runs);
        for (int edit = 0; edit < 30; ++edit) {
            // An edit keeps to whole pieces only by chance: any byte may be cut or joined.
            std::string after = runs.front().text;
            const std::size_t at = pick(after.size() + 1);
            std::string insert;
            for (std::size_t n = pick(3); n > 0; --n) insert += pieces[pick(pieces.size())];
            after.replace(at, std::min(after.size() - at, pick(8)), insert);
            const std::vector<ui::TextRun> edited{{after, kInk}};
            breaker.Rebreak(kept, runs, edited);
            ASSERT_EQ(runs, edited);
            const BrokenText whole = breaker.Break(edited);
            ASSERT_EQ(kept, whole) << "round " << round << ", edit " << edit << "\nagain:\n"
                                   << Describe(kept) << "whole:\n"
                                   << Describe(whole);
        }
    }
}

}  // namespace
}  // namespace zephyl::render
