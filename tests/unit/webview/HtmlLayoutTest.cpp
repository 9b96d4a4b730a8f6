#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <future>
#include <set>
#include <tuple>

#include "platform/crypto/Base64.h"
#include "platform/image/ImageCodec.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/LineBreaking.h"
#include "platform/ui/PictureBudget.h"
#include "platform/webview/HtmlEngine.h"
#include "platform/webview/NestingDepth.h"
#include "platform/webview/WordBreaks.h"

namespace zephyl::webview {
namespace {

template <class Item>
std::vector<Item> ItemsOf(const ui::WebDocument& document) {
    // Items are copied in paint order, so an index such as markers[0] means the first one painted.
    std::vector<Item> items;
    for (const ui::WebPaintItem& item : document.Paint())
        if (const auto* found = std::get_if<Item>(&item)) items.push_back(*found);
    return items;
}

// The words painted, without the word joiners that hold the glyphs of a piece together in the
// words of a line painted as one.
std::vector<ui::WebWords> Words(const ui::WebDocument& document) {
    // The texts without joiners outlive the test's documents: they are few and small.
    static std::deque<std::string> texts;
    std::vector<ui::WebWords> words = ItemsOf<ui::WebWords>(document);
    std::erase_if(words, [](const ui::WebWords& w) { return w.Text() == " "; });
    for (ui::WebWords& w : words) {
        std::string& text = texts.emplace_back(w.Text());
        for (std::size_t at; (at = text.find("\u2060")) != std::string::npos;) text.erase(at, 3);
        w.SetText(text);
    }
    return words;
}

const ui::WebWords* Starting(const std::vector<ui::WebWords>& words, std::string_view text) {
    auto it = std::find_if(words.begin(), words.end(),
                           [&](const auto& w) { return w.Text().starts_with(text); });
    return it == words.end() ? nullptr : &*it;
}

const ui::WebWords* Find(const std::vector<ui::WebWords>& words, std::string_view text) {
    auto it =
        std::find_if(words.begin(), words.end(), [&](const auto& w) { return w.Text() == text; });
    return it == words.end() ? nullptr : &*it;
}

std::string PngDataUrl(int width, int height) {
    // The pixels are one uniform value, since the tests look at the picture's size and not at its
    // content.
    const std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4, 0x80);
    const std::string png = image::EncodePng(width, height, rgba.data(), width * 4);
    return "data:image/png;base64," + crypto::Base64Encode(crypto::Bytes(png.begin(), png.end()));
}

class HtmlLayoutTest : public ::testing::Test {
protected:
    std::unique_ptr<ui::WebDocument> LaidOut(const std::string& html, float width = 600,
                                             float unitsPerCssPixel = 1) {
        std::unique_ptr<ui::WebDocument> document = engine.Parse(html);
        height = document->Layout(width, unitsPerCssPixel);
        return document;
    }

    HtmlEngine engine{render::FontLibrary::OpenDefault("")};
    float height = 0;
};

TEST_F(HtmlLayoutTest, HeadingIsLargerAndBoldEmphasisAndLinksAreMarked) {
    const auto document = LaidOut(
        "<h1>Title</h1><p>Plain <b>strong</b> <i>slanted</i> <a href='https://x.example/'>link</a>"
        "</p>");
    const std::vector<ui::WebWords> words = Words(*document);
    const ui::WebWords *title = Find(words, "Title"), *plain = Find(words, "Plain");
    const ui::WebWords *strong = Find(words, "strong"), *slanted = Find(words, "slanted");
    const ui::WebWords* link = Find(words, "link");
    // Find may have returned null, so this must stay an ASSERT: the lines below dereference all
    // five.
    ASSERT_TRUE(title && plain && strong && slanted && link);
    EXPECT_GT(title->fontSize, plain->fontSize);
    EXPECT_GT(title->rect.height, plain->rect.height);
    EXPECT_LT(title->rect.y, plain->rect.y);
    EXPECT_EQ(plain->fontSize, HtmlEngine::kBaseFontSize);
    EXPECT_TRUE(title->bold && strong->bold && !plain->bold && !strong->italic);
    EXPECT_TRUE(slanted->italic && !slanted->bold);
    // A link is in its own colour and underlined: a line of that colour just under its words.
    EXPECT_NE(link->color, plain->color);
    const std::vector<ui::WebBox> boxes = ItemsOf<ui::WebBox>(*document);
    EXPECT_TRUE(std::any_of(boxes.begin(), boxes.end(), [&](const ui::WebBox& box) {
        return box.color == link->color && box.rect.x == link->rect.x &&
               box.rect.y > link->rect.y + link->rect.height / 2 &&
               box.rect.y < link->rect.y + link->rect.height;
    }));
}

// A view 1100 units wide at 2.75 units a CSS pixel is a phone's 400-pixel page: sizes in px, em
// and percentages come out as a phone's browser draws them, scaled to the view.
TEST_F(HtmlLayoutTest, CssPixelsAreThePhonesAndAViewportWidthIsScaledToTheView) {
    const std::string page =
        "<style>@media (max-width: 500px) { .narrow { color: #FF0000; } }</style>"
        "<p>body</p><p style='font-size:16px'>sixteen</p><p style='font-size:14px'>fourteen</p>"
        "<p style='font-size:2em'>double</p><p class='narrow'>narrow</p>"
        "<div style='width:200px;height:10px;background:#00FF00'></div>"
        "<div style='width:50%;height:10px;background:#0000FF'></div>";
    const auto phone = LaidOut(page, 1100, 2.75f);
    std::vector<ui::WebWords> words = Words(*phone);
    const ui::WebWords *body = Find(words, "body"), *sixteen = Find(words, "sixteen");
    const ui::WebWords *fourteen = Find(words, "fourteen"), *twice = Find(words, "double");
    ASSERT_TRUE(body && sixteen && fourteen && twice);
    EXPECT_EQ(body->fontSize, 44);  // 16 CSS pixels
    EXPECT_EQ(sixteen->fontSize, body->fontSize);
    EXPECT_EQ(fourteen->fontSize, 39);
    EXPECT_EQ(twice->fontSize, 88);
    // Media queries see the page's 400 pixels.
    EXPECT_EQ(Find(words, "narrow")->color, (engine::Color{0xFF, 0, 0, 0xFF}));
    const auto boxOf = [](const ui::WebDocument& document, engine::Color colour) {
        for (const ui::WebBox& box : ItemsOf<ui::WebBox>(document))
            if (box.color == colour) return box.rect;
        return engine::Rect{};
    };
    EXPECT_NEAR(boxOf(*phone, {0, 0xFF, 0, 0xFF}).width, 550, 1);
    // Half the body's width: the page less its margins of 10 pixels.
    EXPECT_NEAR(boxOf(*phone, {0, 0, 0xFF, 0xFF}).width, (400 - 20) / 2 * 2.75f, 3);
    EXPECT_NEAR(height / 2.75f, static_cast<float>(static_cast<int>(height / 2.75f + 0.5f)), 0.01)
        << "the height is whole CSS pixels, scaled";

    // A page that asks for a viewport of 800 pixels is laid out that wide and drawn in the view:
    // the same 200 pixels take a quarter of it, and the narrow rule no longer applies.
    const auto wide =
        LaidOut("<meta name='viewport' content='width=800, initial-scale=1'>" + page, 1100, 2.75f);
    EXPECT_NEAR(boxOf(*wide, {0, 0xFF, 0, 0xFF}).width, 1100.0f / 4, 1);
    EXPECT_NE(Find(Words(*wide), "narrow")->color, (engine::Color{0xFF, 0, 0, 0xFF}));
    EXPECT_EQ(Find(Words(*wide), "body")->fontSize, 22);  // 16 pixels at 1100 / 800
}

// A table as rich-text editors write it: a head row group, a border and padding as attributes.
TEST_F(HtmlLayoutTest, TablesWithHeadRowsBordersAndPaddingKeepEveryCellApart) {
    const auto document = LaidOut(
        "<table border='1' cellpadding='6'><thead><tr><th>HeadA</th><th>HeadB</th></tr></thead>"
        "<tbody><tr><td>BodyA</td><td>BodyB</td></tr><tr><td>RowA</td><td>RowB</td></tr></tbody>"
        "</table><table><tr><td style='padding:0'>Plain</td></tr></table>");
    const std::vector<ui::WebWords> words = Words(*document);
    ASSERT_EQ(words.size(), 7u);
    for (std::size_t i = 0; i < words.size(); ++i) {
        EXPECT_GT(words[i].rect.width, 0) << words[i].Text();
        for (std::size_t j = i + 1; j < words.size(); ++j) {
            const engine::Rect a = words[i].rect, b = words[j].rect;
            EXPECT_FALSE(a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
                         b.y < a.y + a.height)
                << words[i].Text() << " overlaps " << words[j].Text();
        }
    }
    // Rows in order, the head first; the columns line up.
    EXPECT_LT(Find(words, "HeadA")->rect.y, Find(words, "BodyA")->rect.y);
    EXPECT_LT(Find(words, "BodyA")->rect.y, Find(words, "RowA")->rect.y);
    EXPECT_EQ(Find(words, "HeadB")->rect.x, Find(words, "RowB")->rect.x);
    // Lines round the table and each of its six cells (four edges each), none for the other.
    const std::vector<ui::WebBox> boxes = ItemsOf<ui::WebBox>(*document);
    const auto lines = std::count_if(boxes.begin(), boxes.end(), [](const ui::WebBox& box) {
        return box.color == engine::Color{0x80, 0x80, 0x80, 0xFF};
    });
    EXPECT_EQ(lines, 4 * 7);
    // The padding: 6 pixels inside a cell's 1-pixel line, inside 1 pixel of table border and 2 of
    // spacing, from the body's margin of 10.
    EXPECT_EQ(Find(words, "BodyA")->rect.x, 10 + 1 + 2 + 1 + 6);
    EXPECT_EQ(Find(words, "Plain")->rect.x, 10 + 2);
}

// A line break ends a line; one with nothing before it on its line is an empty line.
TEST_F(HtmlLayoutTest, ConsecutiveLineBreaksLeaveBlankLines) {
    struct Case {
        const char* html;
        float lines;  // from the top of "one" to the top of "two"
    };
    const Case cases[] = {
        {"<p>one<br>two</p>", 1},
        {"<p>one<br><br>two</p>", 2},
        {"<p>one<br>\n<br>\n<br>two</p>", 3},
        {"<p>one</p><br><p>two</p>", 3.33f},  // with the margins of 1em round the empty line
        {"<p>one <b>bold</b><br>two</p>", 1},
    };
    for (const Case& c : cases) {
        const auto document = LaidOut(c.html);
        const std::vector<ui::WebWords> words = Words(*document);
        const ui::WebWords *one = Find(words, "one"), *two = Find(words, "two");
        ASSERT_TRUE(one && two) << c.html;
        const float line = 16 * 1.5f;
        EXPECT_NEAR((two->rect.y - one->rect.y) / line, c.lines, 0.15f) << c.html;
    }
}

// Closing punctuation after an inline element keeps to the character before it, as within a run
// of text: a line never starts with it.
TEST_F(HtmlLayoutTest, PunctuationAfterAnInlineElementNeverStartsALine) {
    // Four characters of 16 pixels fill the line between the body's margins of 10.
    const auto document = LaidOut("<p><b>文字文字</b>。后面的话<a href='#'>链接</a>，再说</p>", 84);
    const std::vector<ui::WebWords> words = Words(*document);
    // The mark keeps to the character before it, which takes it to the next line (the words of
    // a line in one style are one item).
    const ui::WebWords *first = Starting(words, "文"), *stop = Starting(words, "字。");
    ASSERT_TRUE(first && stop);
    EXPECT_GT(stop->rect.y, first->rect.y);
    EXPECT_TRUE(stop->bold);
    for (const ui::WebWords& w : words) {
        EXPECT_FALSE(w.Text().starts_with("。") && w.rect.x <= 10) << w.Text();
        EXPECT_FALSE(w.Text().starts_with("，") && w.rect.x <= 10) << w.Text();
    }
    EXPECT_NE(document->VisibleText().find("文字文字。后面的话链接，再说"), std::string::npos)
        << document->VisibleText();
}

TEST(KeepClosingPunctuationInsideTest, OnlyTheMarkRightAfterAnInlineEndTagMoves) {
    struct Case {
        std::string_view html, kept;
    };
    const Case cases[] = {
        {"<b>文字</b>。后", "<b>文字。</b>后"},
        {"<A href='#'>链接</A >，再", "<A href='#'>链接，</A >再"},
        {"<p>段落</p>。", "<p>段落</p>。"},    // not an inline element
        {"<b>文字</b> 。", "<b>文字</b> 。"},  // a space: a line may break there
        {"<b>文字</b>好", "<b>文字</b>好"},    // no closing mark
        {"<b>x</b>.", "<b>x.</b>"},
        {"<b>文字</b>", "<b>文字</b>"},
        {"</b", "</b"},
    };
    for (const Case& c : cases) EXPECT_EQ(KeepClosingPunctuationInside(c.html), c.kept) << c.html;
}

// A text cut anywhere but inside an end tag and the mark moved before it keeps as its whole does.
TEST(KeepClosingPunctuationInsideTest, AMarkMovesAcrossACutOnlyFromInsideItsEndTagOrBeforeIt) {
    const std::string html = "<b>文字</b>。<p>段</p>";
    const std::size_t tag = html.find("</b>"), mark = tag + 4, after = mark + 3;
    for (std::size_t at = 0; at <= html.size(); ++at) {
        const bool across = at > tag && at < after;
        EXPECT_EQ(MovesPunctuationAcross(html, at), across) << at;
        if (across) continue;
        EXPECT_EQ(KeepClosingPunctuationInside(html.substr(0, at)) +
                      KeepClosingPunctuationInside(html.substr(at)),
                  KeepClosingPunctuationInside(html))
            << at;
    }
}

// A word wider than the line (a web address), and a preformatted line longer than it, wrap
// inside the page instead of running out of it.
TEST_F(HtmlLayoutTest, WordsAndPreformattedLinesLongerThanTheLineWrapInsideIt) {
    constexpr float kWidth = 200;
    const char* cases[] = {
        "<p>see https://example.com/a/very/long/address/that/goes/on/and/on/index.html now</p>",
        ("<pre>int main() { return call_something_with_a_long_name(argument_one, argument_two); "
         "}</pre>"),
        "<p>Supercalifragilisticexpialidociouslyandmoreandmoreletters</p>",
    };
    for (const char* html : cases) {
        const auto document = LaidOut(html, kWidth);
        std::set<float> lines;
        for (const ui::WebWords& w : Words(*document)) {
            EXPECT_LE(w.rect.x + w.rect.width, kWidth - 10) << html << ": " << w.Text();
            lines.insert(w.rect.y);
        }
        EXPECT_GE(lines.size(), 2u) << html;
    }
    // A word of ordinary length is never broken, between Chinese characters neither.
    for (const ui::WebWords& w :
         Words(*LaidOut("<p>internationalization localization用Zephyl键盘</p>", 150)))
        EXPECT_TRUE(w.Text().size() > 5 || w.Text() == "用" || w.Text() == "键" || w.Text() == "盘")
            << w.Text();
}

// Where each glyph of a document's words lands as the view's shaper places it: from the words'
// rect, one glyph after another with the item's letter spacing.
std::vector<std::tuple<float, float, char32_t>> GlyphsPlaced(const ui::WebDocument& document,
                                                             render::FontLibrary& fonts) {
    std::vector<std::tuple<float, float, char32_t>> placed;
    for (const ui::WebWords& words : ItemsOf<ui::WebWords>(document)) {
        render::LineBreaker breaker(fonts, words.fontSize, 1e6f, words.letterSpacing);
        for (const render::Line& line :
             breaker.Break({{std::string(words.Text()), words.color}}).lines)
            for (const render::PlacedGlyph& glyph : line.glyphs)
                placed.emplace_back(words.rect.y, words.rect.x + glyph.x, glyph.codePoint);
    }
    std::sort(placed.begin(), placed.end());
    return placed;
}

TEST_F(HtmlLayoutTest, TheWordsOfALineAreOneItemTheirGlyphsWhereEachWordPutThem) {
    // The pieces litehtml lays out one by one (a Chinese character with the punctuation it keeps
    // to, a Latin word, a space), each in a colour of its own in the second document so that
    // none joins another.
    const std::vector<std::string> pieces = {
        "聊",   "天",  "的",   "时",    "候，", "多",         "问", "结",  "束",  "（就",
        "是）", "Ask", " ",    "open",  " ",    "questions,", " ",  "and", " ",   "keep",
        " ",    "it",  " ",    "kind.", "记",   "住",         "对", "方",  "说",  "过",
        "的",   "小",  "事，", "下",    "次",   "主",         "动", "提",  "起。"};
    std::string joined = "<p style='color: #000000'>", apart = "<p>";
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        joined += pieces[i];
        apart += std::string("<span style='color: #00000") + (i % 2 ? "1" : "0") + "'>" +
                 pieces[i] + "</span>";
    }
    const std::shared_ptr<render::FontLibrary> fonts = render::FontLibrary::OpenDefault("");
    for (const float width : {1080.0f, 1000.0f, 700.0f}) {
        SCOPED_TRACE(width);
        const auto a = LaidOut(joined + "</p>", width, ui::kPhoneUnitsPerCssPixel);
        const auto b = LaidOut(apart + "</p>", width, ui::kPhoneUnitsPerCssPixel);
        EXPECT_LT(ItemsOf<ui::WebWords>(*a).size() * 3, ItemsOf<ui::WebWords>(*b).size());
        const auto glyphsA = GlyphsPlaced(*a, *fonts), glyphsB = GlyphsPlaced(*b, *fonts);
        ASSERT_EQ(glyphsA.size(), glyphsB.size());
        for (std::size_t i = 0; i < glyphsA.size(); ++i) {
            EXPECT_EQ(std::get<0>(glyphsA[i]), std::get<0>(glyphsB[i])) << i;
            EXPECT_NEAR(std::get<1>(glyphsA[i]), std::get<1>(glyphsB[i]), 0.001f) << i;
            EXPECT_EQ(std::get<2>(glyphsA[i]), std::get<2>(glyphsB[i])) << i;
        }
    }
}

// A box that hides its overflow clips what it holds, and only that.
TEST_F(HtmlLayoutTest, ABoxThatHidesItsOverflowClipsItsContentOnly) {
    const auto document =
        LaidOut("<div style='height:20px;overflow:hidden'>one<br>two<br>three</div><p>after</p>");
    std::optional<engine::Rect> clip;
    std::optional<engine::Rect> clipOfAfter = engine::Rect{};
    bool ended = false;
    for (const ui::WebPaintItem& item : document->Paint()) {
        if (const auto* c = std::get_if<ui::WebClip>(&item)) {
            if (c->rect)
                clip = c->rect;
            else
                ended = true;
        }
        if (const auto* w = std::get_if<ui::WebWords>(&item); w && w->Text() == "after")
            clipOfAfter = ended ? std::nullopt : clip;
    }
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->height, 20);
    EXPECT_TRUE(ended);
    EXPECT_FALSE(clipOfAfter) << "the paragraph after the box is not clipped";
}

TEST_F(HtmlLayoutTest, ListItemsGetMarkersBeforeTheirText) {
    const auto document = LaidOut(
        "<ul><li>apple</li><li>pear</li><li><ul><li>seed</li></ul></li></ul>"
        "<ol><li>first</li><li>second</li></ol>");
    const std::vector<ui::WebMarker> markers = ItemsOf<ui::WebMarker>(*document);
    const std::vector<ui::WebWords> words = Words(*document);
    ASSERT_GE(markers.size(), 3u);
    EXPECT_EQ(markers[0].shape, ui::WebMarker::Shape::Disc);
    const ui::WebWords* apple = Find(words, "apple");
    ASSERT_TRUE(apple);
    // The marker ends to the left of the text, and its top lies within the height of that line.
    EXPECT_LT(markers[0].rect.x + markers[0].rect.width, apple->rect.x);
    EXPECT_GT(markers[0].rect.y, apple->rect.y);
    EXPECT_LT(markers[0].rect.y, apple->rect.y + apple->rect.height);
    // The nested list is recognised by its circle, looked up by shape so that the test does not
    // rely on its place in the paint order.
    EXPECT_TRUE(std::any_of(markers.begin(), markers.end(), [](const ui::WebMarker& m) {
        return m.shape == ui::WebMarker::Shape::Circle;
    }));
    // An ordered list counts its items.
    const ui::WebWords *one = Find(words, "1."), *first = Find(words, "first");
    // The numbers are looked up among the words because an ordered list's counters are painted as
    // text, not as marker shapes.
    ASSERT_TRUE(one && first && Find(words, "2."));
    EXPECT_LT(one->rect.x, first->rect.x);
}

TEST_F(HtmlLayoutTest, LongParagraphsWrapAtTheWidthLatinAtSpacesChineseBetweenCharacters) {
    struct Case {
        const char* paragraph;
        bool chinese;
    };
    const Case cases[] = {
        {"The quick brown fox jumps over the lazy dog and keeps running far away", false},
        {"今天的天气非常好，我们一起去公园（就是湖边那个）散步吧。然后去看看湖边的花开了没有，再回"
         "家吃饭。",
         true},
    };
    for (const Case& c : cases) {
        constexpr float kWidth = 160;
        const auto document = LaidOut(std::string("<p>") + c.paragraph + "</p>", kWidth);
        const std::vector<ui::WebWords> words = Words(*document);
        std::set<float> lines;
        for (const ui::WebWords& w : words) {
            lines.insert(w.rect.y);
            EXPECT_LE(w.rect.x + w.rect.width, kWidth) << w.Text();
            // Every Latin piece is a whole word of the paragraph.
            if (!c.chinese) {
                EXPECT_NE(
                    (" " + std::string(c.paragraph) + " ").find(" " + std::string(w.Text()) + " "),
                    std::string::npos)
                    << w.Text();
            }
        }
        EXPECT_GE(lines.size(), 3u) << c.paragraph;
        if (!c.chinese) continue;
        // Broken between characters, closing punctuation kept with the character before it and
        // opening punctuation with the one after it, so no line (here an item a line) starts
        // with "，" or ends with "（".
        for (const ui::WebWords& w : words) {
            EXPECT_FALSE(w.Text().starts_with("，") || w.Text().starts_with("）") ||
                         w.Text().starts_with("。") || w.Text().ends_with("（"))
                << w.Text();
        }
    }
}

// A picture the document carries is laid out at the size its header states before it is
// decoded, and decoded when the view asks; one by address has no size until it comes, and a
// document loads nothing itself.
TEST_F(HtmlLayoutTest, PicturesAreLaidOutAtTheirStatedSizeBeforeTheirPixelsCome) {
    const auto remote = LaidOut("<p>a</p><img src='https://example.com/cover.png'><p>b</p>");
    ASSERT_EQ(remote->PictureCount(), 1u);
    EXPECT_EQ(remote->PictureAddress(0), "https://example.com/cover.png");
    EXPECT_FALSE(remote->PictureSized(0));

    const auto local = LaidOut("<p>a</p><img src='" + PngDataUrl(30, 20) + "'><p>b</p>");
    ASSERT_EQ(local->PictureCount(), 1u);
    EXPECT_EQ(local->PictureAddress(0), "");
    EXPECT_TRUE(local->PictureSized(0));
    EXPECT_GE(height, 20);
    std::vector<ui::WebPicture> pictures = ItemsOf<ui::WebPicture>(*local);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0].rect.width, 30);
    EXPECT_EQ(pictures[0].rect.height, 20);
    EXPECT_EQ(local->PicturePixels(pictures[0].picture), nullptr) << "a placeholder until decoded";

    ui::PictureBudget budget;
    const ui::WebPictureLoad load = local->DecodePicture(0, budget);
    ASSERT_TRUE(load.picture) << load.error;
    EXPECT_EQ(load.picture->width, 30);
    EXPECT_FALSE(local->SetPicture(0, load)) << "its size was known: nothing to lay out again";
    EXPECT_EQ(local->PicturePixels(0), load.picture);
    local->TakeBackPicture(0);
    pictures = ItemsOf<ui::WebPicture>(*local);
    EXPECT_EQ(local->PicturePixels(0), nullptr);
    EXPECT_EQ(pictures[0].rect.width, 30);
}

TEST_F(HtmlLayoutTest, ScriptsStylesAndTheHeadShowNothing) {
    const auto document = LaidOut(
        "<html><head><title>Hidden title</title><style>p { color: #102030; }</style>"
        "<script>document.write('ran');</script></head>"
        "<body><h2>Shown</h2><p>first  line</p><script>var secret = 'code';</script>"
        "<div style='display:none'>gone</div><p>二段</p></body></html>");
    EXPECT_EQ(document->VisibleText(), "Shown\nfirst line\n二段");
    for (const ui::WebWords& w : Words(*document))
        for (const char* hidden : {"Hidden", "ran", "secret", "code", "gone", "color"})
            EXPECT_EQ(w.Text().find(hidden), std::string::npos) << w.Text();
    // The document's own style applies.
    EXPECT_EQ(Find(Words(*document), "first")->color, (engine::Color{0x10, 0x20, 0x30, 0xFF}));
}

TEST_F(HtmlLayoutTest, DocumentsNestedDeeperThanAReaderSeesAreRefusedNotCrashedOn) {
    // The divs are left open, so each one lies inside the one before it.
    auto nested = [](std::size_t levels) {
        std::string html;
        for (std::size_t i = 0; i < levels; ++i) html += "<div>";
        return html + "deep";
    };
    // The html, body and text nodes come on top of the divs.
    EXPECT_NE(LaidOut(nested(HtmlEngine::kMaxNesting - 4))->VisibleText(), "");
    EXPECT_THROW(engine.Parse(nested(HtmlEngine::kMaxNesting)), std::invalid_argument);
    EXPECT_THROW(engine.Parse(nested(50000)), std::invalid_argument);
}

TEST(NestingDepthTest, TagsAloneComeCloseToTheParsedTree) {
    struct Case {
        const char* html;
        std::size_t tags;
    };
    const Case cases[] = {
        {"<div><p>a</p><p>b</p></div>", 2},
        {"<p>a<p>b<p>c<p>d", 1},  // a new paragraph ends the last
        {"<ul><li>a<li>b<li><ul><li>c</ul></ul>", 4},
        {"<div><br><img src=x><hr/><span/></div>", 1},
        {"<div><!-- <div><div> --></div>", 1},
        {"<script>if (a<b) { '<div><div>' }</script><div>", 1},
        {"<div><span></div><div>", 2},  // the end of an outer element ends the inner one
        {"</b></b><div>", 1},
        {"<DIV><Div></div></DIV>", 2},
        // Rows and cells end without their end tags, never those of a table around them.
        {"<table><tbody><tr><td>a<td>b<tr><td>c<td><table><tbody><tr><td>d<tr><td>e</table>", 8},
        {"<table><thead><tr><th>a<tbody><tr><td>b</table>", 4},
        {"<dl><dt>a<dd>b<dt>c</dl>", 2},
    };
    std::string rows = "<table>";
    for (int i = 0; i < 1000; ++i) rows += "<tr><td>cell";
    EXPECT_EQ(TagNestingDepth(rows), 3u);
    for (const Case& c : cases) {
        EXPECT_EQ(TagNestingDepth(c.html), c.tags) << c.html;
        // The parsed tree adds html and body (and the text's own node) on top.
        EXPECT_LE(ParsedNestingDepth(c.html), c.tags + 3) << c.html;
    }
}

// The fonts documents off the loop measure with hold the face's tables: they are open only while
// such a document is parsed, laid out or its text made, on whichever thread that is.
TEST(HtmlEngineTest, FontsOffTheLoopAreOpenOnlyForEachPieceOfWork) {
    int opened = 0;
    std::weak_ptr<render::FontLibrary> last;
    HtmlEngine engine(render::FontLibrary::OpenDefault(""), {}, [&] {
        std::shared_ptr<render::FontLibrary> fonts = render::FontLibrary::OpenDefaultOfItsOwn("");
        ++opened;
        last = fonts;
        return fonts;
    });
    std::string article = "<html><body>";
    for (int i = 0; article.size() < 100 * 1024; ++i)
        article += "<p>第" + std::to_string(i) + "段：一些文字，<b>粗的</b>。</p>";
    article += "</body></html>";
    const auto html = std::make_shared<const std::string>(article);
    std::unique_ptr<ui::WebDocument> document =
        std::async(std::launch::async, [&] { return engine.ParseLater(html)(); }).get();
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(last.expired());
    std::async(std::launch::async, [&] {
        document->Layout(1080, ui::kPhoneUnitsPerCssPixel);
    }).get();
    EXPECT_EQ(opened, 2);
    EXPECT_FALSE(document->VisibleTextMade());
    EXPECT_NE(document->VisibleText().find("第7段：一些文字，粗的。"), std::string::npos);
    EXPECT_EQ(opened, 3);
    EXPECT_TRUE(last.expired());

    // The same as a document laid out on the loop with the screens' fonts.
    HtmlEngine onLoop(render::FontLibrary::OpenDefault(""));
    std::unique_ptr<ui::WebDocument> same = onLoop.Parse(article);
    same->Layout(1080, ui::kPhoneUnitsPerCssPixel);
    EXPECT_EQ(same->VisibleText(), document->VisibleText());
    ASSERT_EQ(same->Paint().size(), document->Paint().size());
    document.reset();
    EXPECT_EQ(opened, 3) << "a document goes without its fonts opened";
}

}  // namespace
}  // namespace zephyl::webview
