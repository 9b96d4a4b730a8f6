#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/render/FontLibrary.h"
#include "platform/webview/HtmlDocument.h"
#include "platform/webview/HtmlEngine.h"

namespace zephyl::webview {
namespace {

// `levels` of `open`, then `inner`, then as many of `close`.
std::string Nested(std::string_view open, std::string_view inner, std::string_view close,
                   std::size_t levels) {
    std::string html;
    for (std::size_t i = 0; i < levels; ++i) html += open;
    html += inner;
    for (std::size_t i = 0; i < levels; ++i) html += close;
    return html;
}

// Where the layout put a word.
engine::Rect WordAt(const ui::WebDocument& document, std::string_view text) {
    for (const ui::WebPaintItem& item : document.Paint())
        if (const auto* words = std::get_if<ui::WebWords>(&item); words && words->Text() == text)
            return words->rect;
    ADD_FAILURE() << "no word " << text;
    return {};
}

class LayoutWorkTest : public ::testing::Test {
protected:
    // Laid out at a phone's width.
    static std::unique_ptr<ui::WebDocument> LaidOut(HtmlEngine& engine, const std::string& html) {
        std::unique_ptr<ui::WebDocument> document = engine.Parse(html);
        document->Layout(1080, ui::kPhoneUnitsPerCssPixel);
        return document;
    }
    static const LayoutBound& BoundOf(const ui::WebDocument& document) {
        return dynamic_cast<const HtmlDocument&>(document).Bound();
    }

    HtmlEngine engine{render::FontLibrary::OpenDefault("")};
};

// Each of these took litehtml minutes to lay out, the work doubling or more with each level.
TEST_F(LayoutWorkTest, BoxesThatMultiplyTheWorkAreLaidOutWithinTheBudgetHoweverDeepTheyNest) {
    struct Case {
        const char* open;
        const char* close;
        std::size_t levels;
    };
    const Case cases[] = {
        {"<table><tr><td>", "</td></tr></table>", 20},  // 661 bytes: 76 s
        {"<table><tr><td>", "</td></tr></table>", 62},
        {"<table><tr><td>x</td><td>", "</td></tr></table>", 62},
        {"<div style='display:table'><div style='display:table-cell'>", "</div></div>", 62},
        {"<div style='float:left;padding-left:5%'>a b ", "</div>", 62},
        {"<span style='display:inline-block;margin-right:10%'>a b ", "</span>", 62},
        // Plain blocks inside a table: each line looks through all of them for its floats.
        {"<div>", "</div>", 200},
    };
    const LayoutLimits limits;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.open) + " × " + std::to_string(c.levels));
        std::string html = Nested(c.open, "deep", c.close, c.levels);
        if (c.levels == 200) html = Nested("<table><tr><td>", html, "</td></tr></table>", 8);
        const auto document = LaidOut(engine, html);
        EXPECT_NE(document->VisibleText().find("deep"), std::string::npos);
        const LayoutBound& bound = BoundOf(*document);
        EXPECT_TRUE(bound.fits);
        EXPECT_LE(bound.work, limits.workSteps);
        EXPECT_LE(bound.boxNesting, limits.maxBoxNesting);
    }
}

TEST_F(LayoutWorkTest, BoxesNestedDeeperThanTheBudgetAllowsAreLaidOutAsPlainBlocks) {
    // Two cells side by side, two tables deep: cheap, laid out as written.
    const std::string twoCells = "<table><tr><td>left</td><td>right</td></tr></table>";
    const std::string shallow = Nested("<table><tr><td>", twoCells, "</td></tr></table>", 1);
    const auto asWritten = LaidOut(engine, shallow);
    EXPECT_EQ(BoundOf(*asWritten).boxNesting, LayoutLimits{}.maxBoxNesting);
    EXPECT_GT(WordAt(*asWritten, "right").x, WordAt(*asWritten, "left").x);
    EXPECT_EQ(WordAt(*asWritten, "right").y, WordAt(*asWritten, "left").y);

    // Ten tables deep, the inner ones are plain blocks: the cells one below the other, whatever
    // the document's own style says.
    const auto deep =
        LaidOut(engine, "<style>table { display: table !important }</style>" +
                            Nested("<table><tr><td>", twoCells, "</td></tr></table>", 9));
    EXPECT_EQ(BoundOf(*deep).boxNesting, LayoutLimits{}.maxBoxNesting);
    EXPECT_EQ(WordAt(*deep, "right").x, WordAt(*deep, "left").x);
    EXPECT_GT(WordAt(*deep, "right").y, WordAt(*deep, "left").y);

    // With a budget that only the outermost table fits in, the one inside it is plain.
    HtmlEngine outermost(render::FontLibrary::OpenDefault(""), {.maxBoxNesting = 1});
    const std::size_t outermostWork = BoundOf(*LaidOut(outermost, shallow)).work;
    HtmlEngine frugal(render::FontLibrary::OpenDefault(""),
                      {.maxBoxNesting = 8, .workSteps = outermostWork});
    const auto bounded = LaidOut(frugal, shallow);
    EXPECT_EQ(BoundOf(*bounded).boxNesting, 1u);
    EXPECT_EQ(BoundOf(*bounded).work, outermostWork);
    EXPECT_GT(WordAt(*bounded, "right").y, WordAt(*bounded, "left").y);
}

TEST_F(LayoutWorkTest, ADocumentOverTheBudgetEvenLaidOutPlainlyIsRefused) {
    HtmlEngine frugal(render::FontLibrary::OpenDefault(""), {.maxBoxNesting = 8, .workSteps = 800});
    std::string words;
    for (int i = 0; i < 20; ++i) words += "word ";
    EXPECT_THROW(frugal.Parse("<p>" + words + "</p>"), std::invalid_argument);
    EXPECT_NO_THROW(frugal.Parse("<p>word</p>"));
}

// Media queries are read again for the width of each layout: boxes they make are bounded too.
TEST_F(LayoutWorkTest, BoxesThatOnlyTheLayoutsWidthMakesAreBoundedToo) {
    const std::string html =
        "<style>@media (min-width: 100px) { div { float: left; padding-left: 5% } }</style>" +
        Nested("<div>a b ", "deep", "</div>", 62);
    const auto document = engine.Parse(html);
    // Before a layout the page has no width: no floats yet.
    const std::size_t unstyled = BoundOf(*document).work;
    document->Layout(1080, ui::kPhoneUnitsPerCssPixel);
    EXPECT_GT(BoundOf(*document).work, unstyled);
    EXPECT_LE(BoundOf(*document).work, LayoutLimits{}.workSteps);
    EXPECT_NE(document->VisibleText().find("deep"), std::string::npos);
}

TEST_F(LayoutWorkTest, TableGridsCountAndSpansAreHeldToWhatBrowsersAllow) {
    // A span of a hundred million columns would make a grid of gigabytes; held to 1000 it is a
    // small table, laid out as one.
    const auto wide = LaidOut(engine,
                              "<table><tr><td colspan=100000000>wide</td></tr>"
                              "<tr><td>under</td><td>beside</td></tr></table>");
    EXPECT_EQ(BoundOf(*wide).boxNesting, LayoutLimits{}.maxBoxNesting);
    EXPECT_EQ(WordAt(*wide, "beside").y, WordAt(*wide, "under").y);
    // Spans below 1 (litehtml reads outside its grid for them), too large for a number, or none.
    const auto odd = LaidOut(engine,
                             "<table><tr><td colspan=0>a</td><td colspan=-5 rowspan=0>b</td>"
                             "<td colspan=99999999999999999999 rowspan=-1>c</td>"
                             "<td colspan=two>d</td></tr><tr><td rowspan=0>e</td></tr></table>");
    EXPECT_EQ(odd->VisibleText(), "a\nb\nc\nd\ne");

    // A grid of 400 rows and 400 columns is over a small budget: the table is laid out plainly.
    HtmlEngine frugal(render::FontLibrary::OpenDefault(""),
                      {.maxBoxNesting = 8, .workSteps = 1'000'000});
    std::string grid = "<table><tr>";
    for (int column = 0; column < 400; ++column) grid += "<td></td>";
    for (int row = 0; row < 400; ++row) grid += "<tr><td></td></tr>";
    const auto plain = LaidOut(frugal, grid + "<tr><td>left</td><td>right</td></tr></table>");
    EXPECT_EQ(BoundOf(*plain).boxNesting, 0u);
    EXPECT_GT(WordAt(*plain, "right").y, WordAt(*plain, "left").y);
}

}  // namespace
}  // namespace zephyl::webview
