/*
 * Lays out the same HTML with two engines, one set to keep every document here whole and one set
 * to cut it into stretches, and expects both to give the same result. EngineCutting sets the
 * limits that choose between the two, and InStretches tells which way a document went.
 * ExpectSamePainting compares what they paint, kind by kind, after PaintingOf has put the items in
 * a common order. Paint and InStretches are read after Layout, since the comparison is of
 * documents laid out at a given width.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <tuple>

#include "TestPictures.h"
#include "platform/render/FontLibrary.h"
#include "platform/webview/HtmlDocument.h"
#include "platform/webview/HtmlEngine.h"

namespace zephyl::webview {
namespace {

// An article in the shapes editors write: a head with a viewport and class rules, a wrapper
// with margins and padding, headings, paragraphs of Chinese and Latin, lists, a table, `<pre>`,
// pictures carried and by address (one of a size not known yet), a quotation and a rule.
std::string Article() {
    const std::string picture =
        testing_support::DataAddress("image/webp", testing_support::SolidWebP(120, 60, 0x3366CCFF));
    std::string body;
    for (int n = 1; n <= 3; ++n) {
        const std::string section = std::to_string(n);
        body += "<h2 class='title'>第" + section + "节：聊天的小习惯</h2>\n";
        body +=
            "<p>聊天的时候，<b>先认真倾听</b>，再用<i>轻松的语气</i>回应对方说的小事。Ask open "
            "questions, remember the details, and keep it kind. 记住对方的喜好，下次见面时自然地"
            "提起，会让人觉得被重视。<a href='https://example.com/'>了解更多</a></p>\n";
        body += "<!-- a note between blocks -->\n<p class='note'>小提示：" + section +
                "。少用“嗯”“哦”结束对话。</p>\n";
        body +=
            "<ul><li>多问开放式的问题</li><li>记住对方说过的小事<ol><li>生日</li><li>爱好"
            "</li></ol></li></ul>\n";
        body +=
            "<table border='1' cellpadding='4'><thead><tr><th>话题</th><th>分数</th></tr>"
            "</thead><tbody><tr><td>旅行</td><td>9</td></tr><tr><td>美食 and more</td>"
            "<td>8</td></tr></tbody></table>\n";
        // The first picture has the same data address in all three sections, while the second has
        // an address of its own in each, so the comparison of addresses by index notices a wrong
        // order.
        body += "<p><img src='" + picture + "'> 配图 <img src='https://pictures.example/" +
                section + ".png' width='80' height='40'></p>\n";
        body += "<pre>int main() {\n    return 0; // 代码情书\n}</pre>\n";
        body += "<blockquote>真诚地赞美，比什么都重要。</blockquote><hr>\n";
    }
    // This picture has to stay the last one in the article: the test finds it as PictureCount() -
    // 1. Unlike the other addressed pictures it states no width or height, so its size comes only
    // with SetPicture.
    body += "<p><img src='https://pictures.example/unsized.png'> 尚未知道大小的图片</p>";
    // The wrapper has margins and padding but no background or border. Either of those would keep
    // the article whole, as the cases of the second test show, and the first test requires that it
    // is cut.
    return "<html><head><meta name='viewport' content='width=device-width'><style>"
           ".title { color: #8A2BE2; margin-top: 28px } .note { color: #C00; margin: 30px 0; "
           "padding-left: 12px; background: #FFF4E0 }</style></head><body>"
           "<div class='article' style='margin: 24px 14px; padding: 6px 8px'>\n" +
           body + "</div></body></html>";
}

// A document's painting, each kind in the order of where it lies, so that the painting of
// stretches (each stretch's backgrounds before its words) lines up with the whole's.
struct Painting {
    std::vector<ui::WebBox> boxes;
    std::vector<ui::WebWords> words;
    std::vector<ui::WebMarker> markers;
    std::vector<ui::WebPicture> pictures;
};

template <class Item>
void SortByPlace(std::vector<Item>& items) {
    // Compares y first and then x, so items run from top to bottom and, at one height, from left
    // to right. The sort is stable because nested boxes can share a corner: those keep the order
    // they were painted in.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        return std::tie(a.rect.y, a.rect.x) < std::tie(b.rect.y, b.rect.x);
    });
}

Painting PaintingOf(const ui::WebDocument& document) {
    Painting painting;
    for (const ui::WebPaintItem& item : document.Paint()) {
        // An item holds one kind at a time, so at most one of these tests matches. A kind without
        // a list here would go uncompared.
        if (const auto* box = std::get_if<ui::WebBox>(&item)) painting.boxes.push_back(*box);
        if (const auto* words = std::get_if<ui::WebWords>(&item)) painting.words.push_back(*words);
        if (const auto* marker = std::get_if<ui::WebMarker>(&item))
            painting.markers.push_back(*marker);
        if (const auto* picture = std::get_if<ui::WebPicture>(&item))
            painting.pictures.push_back(*picture);
    }
    SortByPlace(painting.boxes);
    SortByPlace(painting.words);
    SortByPlace(painting.markers);
    SortByPlace(painting.pictures);
    return painting;
}

void ExpectSameRect(const engine::Rect& whole, const engine::Rect& stretched) {
    // Coordinates may differ by up to 0.01 units, so 100.005 passes against 100 and 100.02 does
    // not.
    EXPECT_NEAR(whole.x, stretched.x, 0.01f);
    EXPECT_NEAR(whole.y, stretched.y, 0.01f);
    EXPECT_NEAR(whole.width, stretched.width, 0.01f);
    EXPECT_NEAR(whole.height, stretched.height, 0.01f);
}

void ExpectSamePainting(const ui::WebDocument& whole, const ui::WebDocument& stretched) {
    const Painting a = PaintingOf(whole), b = PaintingOf(stretched);
    // The counts are asserted, here and for the other kinds, because the loops index both lists by
    // the first one's size. A failed assertion leaves only this function; the calling test goes
    // on.
    ASSERT_EQ(a.boxes.size(), b.boxes.size());
    for (std::size_t i = 0; i < a.boxes.size(); ++i) {
        ExpectSameRect(a.boxes[i].rect, b.boxes[i].rect);
        EXPECT_EQ(a.boxes[i].color, b.boxes[i].color);
    }
    ASSERT_EQ(a.words.size(), b.words.size());
    for (std::size_t i = 0; i < a.words.size(); ++i) {
        SCOPED_TRACE(a.words[i].Text());
        ExpectSameRect(a.words[i].rect, b.words[i].rect);
        EXPECT_EQ(a.words[i].Text(), b.words[i].Text());
        EXPECT_EQ(a.words[i].color, b.words[i].color);
        EXPECT_EQ(a.words[i].fontSize, b.words[i].fontSize);
        EXPECT_EQ(a.words[i].bold, b.words[i].bold);
        EXPECT_EQ(a.words[i].italic, b.words[i].italic);
    }
    ASSERT_EQ(a.markers.size(), b.markers.size());
    for (std::size_t i = 0; i < a.markers.size(); ++i)
        ExpectSameRect(a.markers[i].rect, b.markers[i].rect);
    ASSERT_EQ(a.pictures.size(), b.pictures.size());
    for (std::size_t i = 0; i < a.pictures.size(); ++i) {
        ExpectSameRect(a.pictures[i].rect, b.pictures[i].rect);
        ExpectSameRect(a.pictures[i].clip, b.pictures[i].clip);
        EXPECT_EQ(a.pictures[i].picture, b.pictures[i].picture);
    }
}

// An `above` of 0 lets even the short snippets below be cut, and the largest std::size_t keeps a
// document whole. `bytes` governs how much goes into one stretch: 1 gives each block its own. The
// other limits keep their defaults.
HtmlEngine EngineCutting(std::size_t above, std::size_t bytes) {
    LayoutLimits limits;
    limits.stretchesAbove = above;
    limits.stretchBytes = bytes;
    return HtmlEngine(render::FontLibrary::OpenDefault(""), limits);
}

bool InStretches(const ui::WebDocument& document) {
    // The cast is to a reference, so a document of another type throws std::bad_cast instead of
    // giving a null pointer.
    return dynamic_cast<const HtmlDocument&>(document).InStretches();
}

TEST(StretchedLayoutTest, AnArticleLaidOutInStretchesPaintsWhatItPaintsWhole) {
    HtmlEngine whole = EngineCutting(std::numeric_limits<std::size_t>::max(), 0);
    // A stretch for every block, and stretches of a few blocks.
    for (const std::size_t bytes : {std::size_t{1}, std::size_t{900}}) {
        SCOPED_TRACE(bytes);
        HtmlEngine cutting = EngineCutting(0, bytes);
        const std::unique_ptr<ui::WebDocument> a = whole.Parse(Article());
        const std::unique_ptr<ui::WebDocument> b = cutting.Parse(Article());
        // The same two documents are laid out at both widths, so the second pass also checks a new
        // layout over an earlier one.
        for (const float width : {1080.0f, 700.0f}) {
            SCOPED_TRACE(width);
            EXPECT_FLOAT_EQ(a->Layout(width, ui::kPhoneUnitsPerCssPixel),
                            b->Layout(width, ui::kPhoneUnitsPerCssPixel));
            // Asserted, since comparing two documents that were both laid out whole would prove
            // nothing about stretches.
            ASSERT_TRUE(InStretches(*b));
            EXPECT_FALSE(InStretches(*a));
            ExpectSamePainting(*a, *b);
            EXPECT_EQ(a->VisibleText(), b->VisibleText());
            ASSERT_EQ(a->PictureCount(), b->PictureCount());
            for (std::size_t i = 0; i < a->PictureCount(); ++i)
                EXPECT_EQ(a->PictureAddress(i), b->PictureAddress(i));
        }
        // A picture whose size comes asks both for a layout again, which the stretches follow.
        const std::size_t unsized = a->PictureCount() - 1;
        // Both must still lack the size, otherwise the layout after SetPicture would not test a
        // size that arrives late.
        ASSERT_FALSE(a->PictureSized(unsized) || b->PictureSized(unsized));
        ui::WebPictureLoad load;
        // Only the size is handed over, with no pixels, which is enough to change the layout.
        load.noRoom = true;
        load.width = 200;
        load.height = 90;
        ASSERT_TRUE(a->SetPicture(unsized, load) && b->SetPicture(unsized, load));
        EXPECT_FLOAT_EQ(a->Layout(1080, ui::kPhoneUnitsPerCssPixel),
                        b->Layout(1080, ui::kPhoneUnitsPerCssPixel));
        ExpectSamePainting(*a, *b);
    }
}

TEST(StretchedLayoutTest, BlocksThatWouldNotLayOutAsInTheWholeAreLaidOutWhole) {
    // With these limits a document stays whole only because of its content, not because it is too
    // short to cut.
    HtmlEngine cutting = EngineCutting(0, 1);
    const std::string blocks = "<p>第一段</p><p>第二段</p><p>第三段</p>";
    struct Case {
        const char* what;
        std::string html;
        bool cut;
    };
    // Cut apart, these would change. If each paragraph stood alone, `p:first-child` would match
    // all three instead of the first, and `p + p` would match none. A float reaches beside the
    // blocks after it, a negative margin pulls a block over the one before, and a wrapper's
    // background or border surrounds all its blocks at once.
    const Case cases[] = {
        {"plain blocks", blocks, true},
        {"inside single wrappers", "<main><div><section>" + blocks + "</section></div></main>",
         true},
        {"a rule by siblings", "<style>p:first-child { color: red }</style>" + blocks, false},
        {"a rule by the one before", "<style>p + p { margin-top: 40px }</style>" + blocks, false},
        {"a style in the body", blocks + "<style>p { color: red }</style>", false},
        {"a float", "<p style='float: left'>浮动</p>" + blocks, false},
        {"a negative margin", blocks + "<p style='margin-top: -30px'>上移</p>", false},
        {"a wrapper's background", "<div style='background: #eee'>" + blocks + "</div>", false},
        {"a wrapper's border", "<div style='border: 2px solid red'>" + blocks + "</div>", false},
        {"a bold left open", "<p><b>粗" + blocks + "</b></p>", false},
        {"inline blocks", "<style>p { display: inline }</style>" + blocks, false},
    };
    HtmlEngine whole = EngineCutting(std::numeric_limits<std::size_t>::max(), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<ui::WebDocument> a = whole.Parse(c.html);
        const std::unique_ptr<ui::WebDocument> b = cutting.Parse(c.html);
        EXPECT_FLOAT_EQ(a->Layout(1080, ui::kPhoneUnitsPerCssPixel),
                        b->Layout(1080, ui::kPhoneUnitsPerCssPixel));
        // Checked in both directions: a document cut against expectation fails here even if its
        // painting happens to agree, and so does one needlessly kept whole.
        EXPECT_EQ(InStretches(*b), c.cut);
        ExpectSamePainting(*a, *b);
        EXPECT_EQ(a->VisibleText(), b->VisibleText());
    }
}

}  // namespace
}  // namespace zephyl::webview
