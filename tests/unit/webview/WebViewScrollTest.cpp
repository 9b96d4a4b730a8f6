#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <stdexcept>

#include "TestPictures.h"
#include "WebViewFixture.h"
#include "platform/image/ImageCodec.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/GlyphAtlas.h"
#include "platform/render/TextLayout.h"
#include "platform/ui/WebLayer.h"
#include "platform/ui/WebView.h"
#include "platform/webview/HtmlEngine.h"

namespace zephyl::ui {
namespace {

// Thirty paragraphs are far taller than the 800 units of the view, which gives the tests something
// to scroll.
std::string LongArticle() {
    std::string html = "<h1>长文</h1>";
    for (int i = 0; i < 30; ++i)
        html += "<p>Paragraph " + std::to_string(i) + " of a long article, with words enough.</p>";
    return html;
}

class WebViewScrollTest : public testing_support::WebViewFixture {
protected:
    WebViewScrollTest() { ui.SetTextShaper(&shaper); }
    ~WebViewScrollTest() override { ui.SetTextShaper(nullptr); }

    std::shared_ptr<render::FontLibrary> fonts = render::FontLibrary::OpenDefault("");
    render::GlyphAtlas atlas;
    render::TextLayout shaper{*fonts, atlas};
};

TEST_F(WebViewScrollTest, InitialisedByItsFirstLayoutAndLaidOutAgainForANewWidthOrDocument) {
    WebView& view = web.AddComponent<WebView>();
    EXPECT_FALSE(view.IsInitialized());
    Step();
    ASSERT_TRUE(view.IsInitialized());
    EXPECT_EQ(view.VisibleText(), "");
    view.LoadHtml(LongArticle());
    Step();
    EXPECT_NE(view.VisibleText().find("Paragraph 29 of a long article"), std::string::npos);
    const float wide = view.ContentHeight();
    EXPECT_GT(wide, 800);
    engine::RectTransform narrow = web.Rect();
    narrow.sizeDelta.x = 300;
    web.SetRect(narrow);
    Step();
    // At half the width the paragraphs wrap into more lines, so the same text is taller.
    EXPECT_GT(view.ContentHeight(), wide);
    view.LoadHtml("<p>short</p>");
    Step();
    EXPECT_LT(view.ContentHeight(), 800);
    EXPECT_EQ(view.MaxScroll(), 0);
}

// A long document is parsed and laid out off the main loop: frames go on meanwhile, with nothing
// of it shown, and a document handed over after it while it is on its way is the one shown.
TEST_F(WebViewScrollTest, ALongDocumentIsLaidOutOffTheLoopAndTheNewestShows) {
    std::string longDocument = "<h1>Long</h1>";
    while (longDocument.size() <= WebView::kParseOffLoopBytes)
        longDocument += "<p>" + std::string(60, 'w') + " more words.</p>";
    WebView& view = Loaded("<p>short</p>");
    EXPECT_FALSE(view.Loading()) << "a short one is laid out in the frame";

    view.LoadHtml(longDocument + "<p>the first end</p>");
    EXPECT_TRUE(view.Loading());
    Step();
    EXPECT_EQ(view.VisibleText(), "") << "the short one went, the long one is not here yet";
    view.LoadHtml(longDocument + "<p>the second end</p>");
    ASSERT_TRUE(testing_support::RunLoopUntil([&] { Step(); }, [&] { return !view.Loading(); }));
    Step();
    EXPECT_NE(view.VisibleText().find("the second end"), std::string::npos);
    EXPECT_EQ(view.VisibleText().find("the first end"), std::string::npos);
    EXPECT_GT(view.ContentHeight(), 800);
}

// Painting through the index of a long document's painting draws what painting every item
// draws, wherever it is scrolled to, its clips included.
TEST_F(WebViewScrollTest, APaintIndexPaintsWhatEveryItemPaints) {
    std::string html;
    for (int i = 0; i < 600; ++i)
        html += i % 50 == 7 ? "<div style='overflow:hidden;height:40px'><p>clipped " +
                                  std::to_string(i) + "</p><p>under the clip</p></div>"
                            : "<p>Paragraph " + std::to_string(i) + "</p>";
    WebView& view = Loaded(html);
    const WebDocument& document = *view.Document();
    const PaintIndex index = IndexPaint(document.Paint());
    ASSERT_GT(index.stretches.size(), 3u);
    const engine::Rect rect = web.LocalRect();
    for (const float scroll : {0.0f, 1234.5f, view.MaxScroll() / 2, view.MaxScroll()}) {
        SCOPED_TRACE(scroll);
        const std::vector<WebLayer> all = PaintLayers(document.Paint(), rect, scroll, &shaper);
        const std::vector<WebLayer> indexed =
            PaintLayers(document.Paint(), index, rect, scroll, &shaper);
        ASSERT_EQ(indexed.size(), all.size());
        for (std::size_t i = 0; i < all.size(); ++i) {
            EXPECT_EQ(indexed[i].fill, all[i].fill);
            ASSERT_EQ(indexed[i].mesh.VertexCount(), all[i].mesh.VertexCount());
            for (std::size_t v = 0; v < all[i].mesh.VertexCount(); ++v)
                EXPECT_EQ(indexed[i].mesh.GetVertex(v).position, all[i].mesh.GetVertex(v).position);
        }
    }
}

TEST_F(WebViewScrollTest, ScrollingByDragAndByStepsStopsAtBothEnds) {
    WebView& view = Loaded(LongArticle());
    ASSERT_GT(view.MaxScroll(), 200);
    EXPECT_FLOAT_EQ(view.MaxScroll(), view.ContentHeight() - 800);
    view.ScrollBy(-50);
    EXPECT_EQ(view.Scroll(), 0);
    // Dragging up shows what is further down, as far as the finger went.
    Drag(CentreOf(web), {0, 200}, 8);
    EXPECT_NEAR(view.Scroll(), 200, 0.5f);
    // From 200, a drag of 500 the other way would lead to -300; it stops at 0.
    Drag(CentreOf(web), {0, -500}, 8);
    EXPECT_EQ(view.Scroll(), 0);
    view.ScrollBy(1e6f);
    EXPECT_EQ(view.Scroll(), view.MaxScroll());
    // A new document is shown from its top.
    view.LoadHtml(LongArticle());
    Step();
    EXPECT_EQ(view.Scroll(), 0);
}

TEST_F(WebViewScrollTest, ARefusedDocumentLeavesTheViewBlankAndTheNextOneShows) {
    std::string nested;
    for (int i = 0; i < 50000; ++i) nested += "<div>";
    WebView& view = Loaded(nested);
    EXPECT_TRUE(view.IsInitialized());
    EXPECT_EQ(view.VisibleText(), "");
    EXPECT_TRUE(view.Layers().empty());
    view.LoadHtml("<p>back again</p>");
    Step();
    EXPECT_EQ(view.VisibleText(), "back again");
}

TEST_F(WebViewScrollTest, DrawsOnlyInsideItsRect) {
    WebView& view = Loaded(LongArticle() + "<ul><li>marker</li></ul>");
    // In the middle of the article, content runs past both the top and the bottom edge, so both
    // are put to the test.
    view.ScrollBy(view.MaxScroll() / 2);
    Step();
    const engine::Rect rect = web.LocalRect();
    std::size_t glyphs = 0;
    for (const WebLayer& layer : view.Layers()) {
        if (layer.fill == WebLayer::Fill::Glyphs) glyphs += layer.mesh.VertexCount();
        for (const UIVertex& v : layer.mesh.Vertices()) {
            EXPECT_GE(v.position.y, rect.y);
            EXPECT_LE(v.position.y, rect.y + rect.height);
            EXPECT_GE(v.position.x, rect.x);
            EXPECT_LE(v.position.x, rect.x + rect.width);
        }
    }
    // Without glyphs the loops above would pass with nothing checked.
    EXPECT_GT(glyphs, 100u);
}

// The items of a kind the view's document paints.
template <class Item>
std::vector<Item> ItemsOfDocument(const WebView& view) {
    std::vector<Item> items;
    if (const WebDocument* document = view.Document())
        for (const WebPaintItem& item : document->Paint())
            if (const auto* found = std::get_if<Item>(&item)) items.push_back(*found);
    return items;
}

// A picture source that keeps what it is asked for, to answer when a test says.
class HeldPictures : public WebPictureSource {
public:
    void Fetch(const std::string& address, Done done, Wanted wanted) override {
        asked.emplace_back(address, [done = std::move(done), wanted = std::move(wanted)](
                                        std::shared_ptr<const Texture> picture) {
            if (wanted()) done({picture, picture ? "" : "HTTP 404"});
        });
    }
    std::vector<std::pair<std::string, std::function<void(std::shared_ptr<const Texture>)>>> asked;
};

// Pixels counted in `budget`, as the app's picture fetcher answers them.
std::shared_ptr<const Texture> PictureOf(PictureBudget& budget, int width, int height) {
    const std::size_t bytes = static_cast<std::size_t>(width) * height * 4;
    std::optional<PictureBudget::Room> room = budget.Reserve(bytes);
    if (!room) throw std::runtime_error("no room for the test's picture");
    return std::move(*room).Fill({width, height, std::vector<std::uint8_t>(bytes, 0xFF)});
}

// Pictures by address whose size is not known yet are asked for at once, each once per
// document, stand as placeholders of their given size until they come, and are shown once they
// do; an answer for a document gone is dropped.
TEST_F(WebViewScrollTest, PicturesByAddressAreFetchedOnceAndShownWhenTheyCome) {
    HeldPictures pictures;
    ui.SetWebPictures(&pictures);
    WebView& view = Loaded(
        "<p><img src='https://127.0.0.1/a.png' width='40' height='20'></p>"
        "<p><img src='https://127.0.0.1/a.png' width='40' height='20'></p>"
        "<p><img src='https://127.0.0.1/b.png'></p><p><img src='ftp://127.0.0.1/c.png'></p>");
    Step();
    ASSERT_EQ(pictures.asked.size(), 2u);
    EXPECT_EQ(pictures.asked[0].first, "https://127.0.0.1/a.png");
    EXPECT_EQ(pictures.asked[1].first, "https://127.0.0.1/b.png");
    const auto pictureLayers = [&] {
        return std::count_if(view.Layers().begin(), view.Layers().end(),
                             [](const WebLayer& l) { return l.fill == WebLayer::Fill::Picture; });
    };
    // Meanwhile a placeholder of the size given for each of the two pictures of "a".
    const auto placeholders = [&] {
        const auto pictures = ItemsOfDocument<WebPicture>(view);
        return std::count_if(pictures.begin(), pictures.end(), [&](const WebPicture& picture) {
            return !view.Document()->PicturePixels(picture.picture) &&
                   std::abs(picture.rect.width - 40 * kPhoneUnitsPerCssPixel) < 1;
        });
    };
    EXPECT_EQ(pictureLayers(), 0);
    EXPECT_EQ(placeholders(), 2);
    const float before = view.ContentHeight();

    pictures.asked[1].second(
        PictureOf(ui.Pictures(), 30, 60));  // b, of no size given: the page grows
    pictures.asked[0].second(nullptr);      // a could not be had: still placeholders
    Step();
    EXPECT_EQ(pictureLayers(), 1);
    EXPECT_EQ(placeholders(), 2);
    EXPECT_GT(view.ContentHeight(), before + 30 * kPhoneUnitsPerCssPixel);  // 60 over a line of 24
    Step(3);
    EXPECT_EQ(pictures.asked.size(), 2u) << "nothing is asked for twice";

    // A new document asks again; an answer for the one before changes nothing.
    view.LoadHtml("<p><img src='https://127.0.0.1/a.png' width='40' height='20'></p>");
    Step(2);
    ASSERT_EQ(pictures.asked.size(), 3u);
    const float height = view.ContentHeight();
    pictures.asked[1].second(PictureOf(ui.Pictures(), 30, 600));
    Step();
    EXPECT_EQ(view.ContentHeight(), height);
    ui.SetWebPictures(nullptr);
}

// Pictures by address whose size is not known are fetched at once; once sized, one scrolled away
// is released when room is wanted, its placeholder keeping its place, and fetched again when it
// shows again.
TEST_F(WebViewScrollTest, APictureByAddressReleasedIsFetchedAgainWhenItShowsAgain) {
    HeldPictures pictures;
    ui.SetWebPictures(&pictures);
    // Decoding it takes half the budget and a little more: more than the two by address leave.
    const std::string carried = testing_support::DataAddress(
        "image/webp", testing_support::SolidWebP(image::kMaxSide, image::kMaxSide, 0x3366AAFF));
    WebView& view = Loaded(
        "<p><img width='200' height='200' src='https://127.0.0.1/a.png'></p>"
        "<p><img width='200' height='200' src='https://127.0.0.1/b.png'></p>"
        "<div style='height: 2000px'></div>"
        "<p><img width='200' height='200' src='" +
        carried + "'></p>");
    const auto drawn = [&] {
        return std::count_if(view.Layers().begin(), view.Layers().end(), [](const WebLayer& l) {
            return l.fill == WebLayer::Fill::Picture && l.mesh.VertexCount() > 0;
        });
    };
    ASSERT_EQ(pictures.asked.size(), 2u);
    const int side = image::kMaxSide;  // two take half the budget
    pictures.asked[0].second(PictureOf(ui.Pictures(), side, side));
    pictures.asked[1].second(PictureOf(ui.Pictures(), side, side));
    Step();
    ASSERT_EQ(drawn(), 2);
    const float height = view.ContentHeight();

    // At the bottom the carried picture needs room: a, shown least recently with b, goes.
    view.ScrollBy(view.MaxScroll());
    Step(2);
    EXPECT_EQ(drawn(), 1);
    EXPECT_EQ(view.ContentHeight(), height) << "placeholders keep the place of what went";
    EXPECT_EQ(pictures.asked.size(), 2u);

    view.ScrollBy(-view.MaxScroll());
    Step(2);
    ASSERT_EQ(pictures.asked.size(), 3u);
    EXPECT_EQ(pictures.asked[2].first, "https://127.0.0.1/a.png");
    pictures.asked[2].second(PictureOf(ui.Pictures(), side, side));
    Step();
    EXPECT_EQ(drawn(), 2);
    EXPECT_LE(ui.Pictures().Peak(), ui.Pictures().Limit());
    ui.SetWebPictures(nullptr);
}

// A document's clip holds what follows it (here a box far larger) inside it, within the view.
TEST(WebLayerTest, WhatADocumentClipsStaysInsideItsClip) {
    const engine::Rect view{0, 0, 400, 300};
    const std::vector<WebPaintItem> paint = {
        WebClip{engine::Rect{10, 20, 100, 50}},
        WebBox{{0, 0, 1000, 1000}, {255, 0, 0, 255}},
        WebClip{},
        WebBox{{0, 0, 1000, 1000}, {0, 0, 255, 255}},
    };
    const std::vector<WebLayer> layers = PaintLayers(paint, view, 0, nullptr);
    ASSERT_EQ(layers.size(), 1u);
    const std::vector<UIVertex>& vertices = layers[0].mesh.Vertices();
    ASSERT_EQ(vertices.size(), 8u);
    // The document's (10, 20) from its top-left is the view's (10, 300 - 20 - 50) from its bottom.
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_GE(vertices[i].position.x, 10);
        EXPECT_LE(vertices[i].position.x, 110);
        EXPECT_GE(vertices[i].position.y, 230);
        EXPECT_LE(vertices[i].position.y, 280);
    }
    // After the clip ends, the view's edges again.
    EXPECT_EQ(vertices[6].position.x, 400);
    EXPECT_EQ(vertices[6].position.y, 300);
}

}  // namespace
}  // namespace zephyl::ui
