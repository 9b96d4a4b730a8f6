#include <gtest/gtest.h>

#include <algorithm>

#include "platform/engine/Element.h"
#include "platform/engine/Engine.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/GlyphAtlas.h"
#include "platform/render/TextLayout.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/Text.h"
#include "platform/ui/Transforms.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/VertexBuffer.h"

namespace zephyl::render {
namespace {

std::string LineText(const Line& line) {
    std::u32string s;
    for (const auto& g : line.glyphs) s += g.codePoint;
    std::string out;
    for (char32_t c : s) {
        if (c < 0x80)
            out += static_cast<char>(c);
        else if (c < 0x800)
            out += {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
        else
            out +=
                {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
                 static_cast<char>(0x80 | (c & 0x3F))};
    }
    return out;
}

TEST(TextLayoutTest, BreaksBetweenChineseCharactersAndAtSpaces) {
    auto fonts = FontLibrary::OpenDefault("");
    GlyphAtlas atlas;
    TextLayout layout(*fonts, atlas);
    // At 40 px a Chinese character is 40 units wide.
    struct Case {
        const char* text;
        float width;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"一二三四五", 130, {"一二三", "四五"}},
        {"hello world again", 150, {"hello", "world", "again"}},
        {"第一行\n第二行", 1000, {"第一行", "第二行"}},
        {"一二三，四", 130, {"一二", "三，四"}},  // no line starts with a comma
        {"", 100, {""}},
        // Punctuation never starts or ends a line on its own side: the character before a "，"
        // and the one after a "《" go along with it.
        {"一二三，四五", 130, {"一二", "三，四", "五"}},
        {"一二《三四", 130, {"一二", "《三四"}},
    };
    for (const Case& c : cases) {
        std::vector<ui::TextRun> runs{{c.text, {0, 0, 0, 255}}};
        auto lines = layout.BreakLines({runs, 40, ui::Alignment::UpperLeft, {0, 0, c.width, 500}});
        std::vector<std::string> texts;
        for (const auto& line : lines) texts.push_back(LineText(line));
        EXPECT_EQ(texts, c.lines) << c.text;
        for (const auto& line : lines) EXPECT_LE(line.width, c.width) << c.text;
    }
}

// A text that ends in "…" keeps the lines its rect's height holds (one at least) and the last of
// them within the width; one that fits is left alone.
TEST(TextLayoutTest, AnEllipsisKeepsTheTextInItsRect) {
    auto fonts = FontLibrary::OpenDefault("");
    GlyphAtlas atlas;
    TextLayout layout(*fonts, atlas);
    const float lineSkip = fonts->LineSkip(40);
    struct Case {
        const char* text;
        float width;
        float lines;  // of height the rect has
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {"一二三四五六七八", 130, 1, {"一二…"}},
        {"一二三四五六七八", 130, 2, {"一二三", "四五…"}},
        {"一二三", 130, 1, {"一二三"}},
        {"一二三   ", 130, 1, {"一二三"}},   // blanks at the end are no overflow
        {"一二三四", 130, 0.5f, {"一二…"}},  // a rect lower than a line still shows one
        {"https://example.com/a/very/long/address", 200, 1, {"https://…"}},
        {"", 100, 1, {""}},
    };
    for (const Case& c : cases) {
        std::vector<ui::TextRun> runs{{c.text, {0, 0, 0, 255}}};
        const ui::TextShaper::Request request{
            runs, 40, ui::Alignment::UpperLeft, {0, 0, c.width, c.lines * lineSkip}, true};
        std::vector<std::string> texts;
        for (const auto& line : layout.BreakLines(request)) {
            texts.push_back(LineText(line));
            EXPECT_LE(line.width, c.width) << c.text;
        }
        EXPECT_EQ(texts, c.shown) << c.text;
    }
}

TEST(TextLayoutTest, CaretStopsStandBetweenTheGlyphsOfEveryLine) {
    auto fonts = FontLibrary::OpenDefault("");
    GlyphAtlas atlas;
    TextLayout layout(*fonts, atlas);
    auto stops = [&](const char* text, float width, ui::Alignment alignment) {
        std::vector<ui::TextRun> runs{{text, {0, 0, 0, 255}}};
        return layout.CaretStops({runs, 40, alignment, {-50, -20, width, 200}}, 0, SIZE_MAX);
    };
    // One stop a character and one after the last; a Chinese character is 40 units wide.
    const auto line = stops("你好a", 500, ui::Alignment::UpperLeft);
    ASSERT_EQ(line.size(), 4u);
    EXPECT_EQ(line[0].bottom.x, -50);
    EXPECT_EQ(line[2].bottom.x, 30);
    EXPECT_GT(line[3].bottom.x, line[2].bottom.x);
    EXPECT_GT(line[0].height, 0);
    EXPECT_EQ(line[0].bottom.y + line[0].height, 180);  // the first line at the rect's top
    for (const auto& stop : line) EXPECT_EQ(stop.bottom.y, line[0].bottom.y);

    // Wrapped at 90: "一二" and "三"; the third character starts the second line.
    const auto wrapped = stops("一二三", 90, ui::Alignment::UpperLeft);
    ASSERT_EQ(wrapped.size(), 4u);
    EXPECT_EQ(wrapped[2].bottom.x, -50);
    EXPECT_EQ(wrapped[2].bottom.y, wrapped[0].bottom.y - wrapped[0].height);

    // An empty centred text has its one stop in the middle.
    const auto empty = stops("", 100, ui::Alignment::MiddleCenter);
    ASSERT_EQ(empty.size(), 1u);
    EXPECT_EQ(empty[0].bottom.x, 0);
}

// A text keeps its layout in its memo: the same text measured again is not broken again, an edit
// is broken again near it, and whatever was kept, the quads and the caret stops are those of the
// text laid out afresh. Stops asked for a range are that range of all the stops.
TEST(TextLayoutTest, AKeptLayoutAnswersAsAFreshOne) {
    auto fonts = FontLibrary::OpenDefault("");
    GlyphAtlas atlas;
    TextLayout kept(*fonts, atlas), fresh(*fonts, atlas);
    std::unique_ptr<ui::TextShaper::Memo> memo;
    auto requestOf = [](const std::vector<ui::TextRun>& runs,
                        std::unique_ptr<ui::TextShaper::Memo>* memo) {
        return ui::TextShaper::Request{
            runs, 40, ui::Alignment::UpperCenter, {-100, -50, 210, 100}, false, std::nullopt, memo};
    };
    std::string text;
    for (int i = 0; i < 300; ++i) text += "一二三，四五 ab\n";
    const engine::Color ink{0, 0, 0, 255}, red{255, 0, 0, 255};
    struct Step {
        const char* what;
        std::vector<ui::TextRun> runs;
        bool whole;  // laid out whole, or only near the edit
    };
    const std::string edited = text.substr(0, 900) + "字" + text.substr(900);
    const std::vector<Step> steps = {
        {"the first layout", {{text, ink}}, true},
        {"typed in the middle", {{edited, ink}}, false},
        {"typed at the end", {{edited + "字", ink}}, false},
        {"a colour changed", {{edited + "字", red}}, true},
        {"split into runs", {{edited, red}, {"字", ink}}, true},
        {"typed into the second run", {{edited, red}, {"字字", ink}}, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        ui::VertexBuffer keptQuads, freshQuads;
        kept.Shape(requestOf(step.runs, &memo), keptQuads);
        fresh.Shape(requestOf(step.runs, nullptr), freshQuads);
        EXPECT_EQ(keptQuads.Vertices(), freshQuads.Vertices());
        const std::size_t broken = kept.CharactersBroken();
        const auto all = kept.CaretStops(requestOf(step.runs, &memo), 0, SIZE_MAX);
        EXPECT_EQ(kept.CharactersBroken(), broken) << "measured again, not broken again";
        if (step.whole)
            EXPECT_EQ(broken, all.size() - 1);
        else
            EXPECT_LT(broken, 40u);
        EXPECT_EQ(all, fresh.CaretStops(requestOf(step.runs, nullptr), 0, SIZE_MAX));
        const std::pair<std::size_t, std::size_t> ranges[] = {
            {0, 0}, {5, 9}, {898, 1203}, {all.size() - 1, SIZE_MAX}, {SIZE_MAX, SIZE_MAX}};
        for (const auto& [first, last] : ranges) {
            const std::size_t from = std::min(first, all.size() - 1);
            const std::size_t to = std::min(last, all.size() - 1);
            EXPECT_EQ(kept.CaretStops(requestOf(step.runs, &memo), first, last),
                      std::vector(all.begin() + from, all.begin() + to + 1))
                << first << ".." << last;
        }
    }
}

// The quads of a text's mesh (four corners each, from the bottom-left), as rects.
std::vector<engine::Rect> Quads(const ui::VertexBuffer& mesh) {
    std::vector<engine::Rect> quads;
    for (std::size_t i = 0; i + 3 < mesh.VertexCount(); i += 4) {
        const engine::Vec2 low = mesh.GetVertex(i).position, high = mesh.GetVertex(i + 2).position;
        quads.push_back({low.x, low.y, high.x - low.x, high.y - low.y});
    }
    return quads;
}

bool Meet(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

// Every glyph of the whole text's mesh that meets `seen` is in `mesh`, and nothing else is there.
void ExpectShowsAsTheWholeMesh(const std::vector<engine::Rect>& whole,
                               const std::vector<engine::Rect>& mesh, const engine::Rect& seen) {
    for (const engine::Rect& quad : whole) {
        if (Meet(quad, seen)) {
            EXPECT_NE(std::find(mesh.begin(), mesh.end(), quad), mesh.end());
        }
    }
    EXPECT_NE(std::search(whole.begin(), whole.end(), mesh.begin(), mesh.end()), whole.end());
}

// Lines wholly away from the visible part get no quads; those that show are as in the whole mesh.
TEST(TextLayoutTest, OnlyTheLinesNearTheVisiblePartAreShaped) {
    auto fonts = FontLibrary::OpenDefault("");
    GlyphAtlas atlas;
    TextLayout layout(*fonts, atlas);
    std::string text;
    for (int i = 0; i < 60; ++i) text += "一二三四五\n";
    const std::vector<ui::TextRun> runs{{text, {0, 0, 0, 255}}};
    const engine::Rect rect{0, -100, 300, 100};
    ui::VertexBuffer whole;
    EXPECT_EQ(layout.Shape({runs, 40, ui::Alignment::UpperLeft, rect}, whole),
              ui::TextShaper::Coverage::AllLines);
    const float lineSkip = fonts->LineSkip(40);
    struct Case {
        engine::Rect visible;
        ui::TextShaper::Coverage coverage;
    };
    const Case cases[] = {
        {{0, -30 * lineSkip, 300, 2.5f * lineSkip}, ui::TextShaper::Coverage::VisibleLines},
        {{100, -lineSkip / 2, 50, lineSkip}, ui::TextShaper::Coverage::VisibleLines},  // top
        {{0, -100 * lineSkip, 300, 10 * lineSkip}, ui::TextShaper::Coverage::VisibleLines},
        {{-50, -200 * lineSkip, 400, 300 * lineSkip}, ui::TextShaper::Coverage::AllLines},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.visible.y);
        ui::VertexBuffer part;
        EXPECT_EQ(layout.Shape({runs, 40, ui::Alignment::UpperLeft, rect, false, c.visible}, part),
                  c.coverage);
        ExpectShowsAsTheWholeMesh(Quads(whole), Quads(part), c.visible);
        if (c.coverage == ui::TextShaper::Coverage::VisibleLines) {
            EXPECT_LT(part.VertexCount(), whole.VertexCount() / 5);
        }
    }
}

// A long text in a box that clips it is meshed near what shows of it, and again when it is
// scrolled past that; moved by a little more, it keeps its mesh.
TEST(TextLayoutTest, AClippedTextIsMeshedNearWhatShowsAndAgainAsItScrolls) {
    engine::Engine engine;
    ui::UiSystem& ui = ui::UiSystem::Of(engine);
    auto fonts = FontLibrary::OpenDefault("");
    GlyphAtlas atlas;
    TextLayout shaper(*fonts, atlas);
    ui.SetTextShaper(&shaper);
    engine::Element& canvas = engine.CreateRoot("Canvas");
    canvas.AddComponent<ui::Canvas>();
    engine::Element& box = canvas.CreateChild("box");
    box.SetSizeDelta({400, 300});
    box.AddComponent<ui::RectMask>();
    engine::Element& shown = box.CreateChild("text");
    shown.SetAnchors({0, 0}, {1, 1});
    shown.SetSizeDelta({0, 0});
    ui::Text& text = shown.AddComponent<ui::Text>();
    std::string lines;
    for (int i = 0; i < 100; ++i) lines += "一二三四五\n";
    text.SetText(lines);
    ui::VertexBuffer whole;
    shaper.Shape({text.Runs(), 40, ui::Alignment::UpperLeft, shown.LocalRect()}, whole);
    auto expectShown = [&] {
        ExpectShowsAsTheWholeMesh(Quads(whole), Quads(text.Mesh()), ui::RectInSpaceOf(box, shown));
        EXPECT_LT(text.Mesh().VertexCount(), whole.VertexCount() / 5);
    };
    engine.Step(1.0f / 60);
    expectShown();

    const float lineSkip = fonts->LineSkip(40);
    shown.SetAnchoredPosition({0, 40 * lineSkip});
    engine.Step(1.0f / 60);
    expectShown();
    const std::uint64_t meshed = text.MeshRevision();
    shown.SetAnchoredPosition({0, 40 * lineSkip + 30});
    engine.Step(1.0f / 60);
    EXPECT_EQ(text.MeshRevision(), meshed);
    expectShown();
    ui.SetTextShaper(nullptr);
}

// On a smaller screen the glyphs are rasterised for the pixels they cover, while the lines break
// where they break at the text's own size.
TEST(TextLayoutTest, GlyphsFollowThePixelScaleAndLinesDoNot) {
    auto fonts = FontLibrary::OpenDefault("");
    std::vector<ui::TextRun> runs{{"一二三四五 hello world", {0, 0, 0, 255}}};
    const ui::TextShaper::Request request{runs, 40, ui::Alignment::UpperLeft, {0, 0, 200, 500}};
    auto shape = [&](float scale, std::vector<std::string>& lines, float& glyphHeight) {
        GlyphAtlas atlas;
        TextLayout layout(*fonts, atlas);
        layout.SetPixelScale(scale);
        lines.clear();
        for (const auto& line : layout.BreakLines(request)) lines.push_back(LineText(line));
        ui::VertexBuffer quads;
        layout.Shape(request, quads);
        ASSERT_GT(quads.VertexCount(), 0u);
        // The first glyph's pixels in the atlas over its quad's height: pixels per unit.
        const auto& v = quads.Vertices();
        glyphHeight = (v[1].uv.y - v[0].uv.y) * static_cast<float>(atlas.Size());
        EXPECT_NEAR(glyphHeight / (v[1].position.y - v[0].position.y), scale, 0.01f);
    };
    std::vector<std::string> full, small;
    float fullHeight = 0, smallHeight = 0;
    shape(1, full, fullHeight);
    shape(0.5f, small, smallHeight);
    EXPECT_EQ(small, full);
    EXPECT_NEAR(smallHeight, fullHeight / 2, 2);
}

// The atlas starts small and doubles when a glyph does not fit, keeping the glyphs it has where
// they are; past its largest size it is full.
TEST(TextLayoutTest, TheGlyphAtlasGrowsKeepingItsGlyphsThenIsFull) {
    auto fonts = FontLibrary::OpenDefault("");
    GlyphAtlas atlas(64, 128);
    EXPECT_EQ(atlas.TakeChanged().width, 64);  // the first upload is the whole texture
    const GlyphAtlas::Glyph first = *atlas.Find(*fonts, 30, U'一');
    EXPECT_FALSE(atlas.TakeChanged().Empty());
    EXPECT_TRUE(atlas.TakeChanged().Empty());
    // The coverage down the middle of a glyph's pixels.
    const auto pixelAt = [&](const GlyphAtlas::Glyph& g) {
        const GlyphAtlas::Area middle{static_cast<int>(g.pixels.x + g.pixels.width / 2),
                                      static_cast<int>(g.pixels.y), 1,
                                      static_cast<int>(g.pixels.height)};
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(middle.height) * 4);
        atlas.CopyRgba(middle, rgba.data(), 4);
        std::vector<std::uint8_t> column;
        for (std::size_t i = 3; i < rgba.size(); i += 4) column.push_back(rgba[i]);
        return column;
    };
    const std::vector<std::uint8_t> firstColumn = pixelAt(first);
    const std::uint64_t generation = atlas.Generation();
    char32_t c = U'二';
    while (atlas.Size() == 64 && !atlas.Full()) ASSERT_NE(atlas.Find(*fonts, 30, c++), nullptr);
    EXPECT_EQ(atlas.Size(), 128);
    EXPECT_GT(atlas.Generation(), generation);  // texts shaped before point at old coordinates
    EXPECT_EQ(atlas.TakeChanged().width, 128);
    EXPECT_EQ(pixelAt(*atlas.Find(*fonts, 30, U'一')), firstColumn);
    while (!atlas.Full()) atlas.Find(*fonts, 30, c++);
    EXPECT_EQ(atlas.Size(), 128);
    EXPECT_EQ(atlas.Find(*fonts, 30, c), nullptr);
    EXPECT_NE(atlas.Find(*fonts, 30, U'一'), nullptr);  // still there
}

TEST(TextLayoutTest, MalformedUtf8BecomesReplacementCharacters) {
    EXPECT_EQ(DecodeUtf8("a\xff"
                         "b"),
              (std::vector<char32_t>{'a', 0xFFFD, 'b'}));
    EXPECT_EQ(DecodeUtf8("\xe4\xb8"), (std::vector<char32_t>{0xFFFD, 0xFFFD}));
    EXPECT_EQ(DecodeUtf8("中"), (std::vector<char32_t>{0x4E2D}));
}

// Every character a reader can see shows: an emoji in its colours from the emoji font (when it is
// installed, as scripts/install-deps installs it), one no font has as a box; only marks that are
// never seen, such as the variation selector of "❤️", take no room.
TEST(TextLayoutTest, EmojiShowInTheirColoursAndUnknownCharactersAsBoxes) {
    auto fonts = FontLibrary::OpenDefault("");
    GlyphAtlas atlas;
    struct Case {
        char32_t codePoint;
        bool seen;
        bool coloured;
    };
    const Case cases[] = {
        {U'中', true, false},    {0x1F60A, true, true},   // 😊
        {0x2764, true, true},    {0x1F339, true, true},   // ❤ 🌹
        {0x10FFFD, true, false}, {0xFE0F, false, false},  // a private character, a selector
        {0x200D, false, false},
    };
    ASSERT_TRUE(fonts->HasEmoji()) << "fonts-noto-color-emoji is not installed";
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<unsigned>(c.codePoint));
        EXPECT_EQ(fonts->Advance(40, c.codePoint).has_value(), c.seen);
        const GlyphAtlas::Glyph* glyph = atlas.Find(*fonts, 40, c.codePoint);
        EXPECT_EQ(glyph != nullptr, c.seen);
        if (!glyph) continue;
        EXPECT_GT(glyph->pixels.width, 0);
        EXPECT_EQ(glyph->coloured, c.coloured);
        // Scaled to the size: no taller than the line of the text.
        EXPECT_LE(glyph->pixels.height, fonts->LineSkip(40) + 2);
        EXPECT_GT(glyph->pixels.height, 40 / 3);
    }
}

}  // namespace
}  // namespace zephyl::render
