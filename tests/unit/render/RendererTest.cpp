#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TestFiles.h"
#include "platform/engine/Engine.h"
#include "platform/image/ImageCodec.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/GlyphAtlas.h"
#include "platform/render/OffscreenTarget.h"
#include "platform/render/Renderer.h"
#include "platform/render/ScreenText.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Gradient.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/SimpleRoundedImage.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace zephyl::render {
namespace {

using engine::Color;
using engine::Element;
using engine::RectTransform;
using engine::Vec2;

// 1080 × 5/12 is 450 and 1920 × 5/12 is 800: both axes shrink by the same factor, so the canvas
// fills the target exactly.
constexpr int kWidth = 450, kHeight = 800;  // the reference canvas at 5/12

// One frame as rows from the top, four bytes a pixel without gaps. At(1, 2) reads from byte (2 ×
// 450 + 1) × 4 = 3604. Coordinates are not checked, so they must lie inside the frame.
struct Pixels {
    std::vector<std::uint8_t> rgba;
    Color At(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * kWidth + x) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
    }
};

class RendererTest : public ::testing::Test {
protected:
    RendererTest() : ui(ui::UiSystem::Of(engine)), canvas(engine.CreateRoot("Canvas")) {
        engine.Services().SetScreen({kWidth, kHeight}, {0, 0, kWidth, kHeight},
                                    engine::ScreenOrientation::Portrait);
        canvas.AddComponent<ui::CanvasScaler>();
        canvas.AddComponent<ui::Canvas>();
        renderer = std::make_unique<Renderer>(target.Renderer(), ui, FontLibrary::OpenDefault(""));
    }

    // A box in reference units (1080 × 1920) from the canvas's bottom-left corner.
    Element& Box(Element& parent, const char* name, engine::Rect r) {
        // With both anchors and the pivot at the bottom-left, the position is the box's own corner
        // and sizeDelta is its whole size.
        Element& e = parent.CreateChild(name);
        RectTransform t;
        t.anchorMin = t.anchorMax = {0, 0};
        t.pivot = {0, 0};
        t.anchoredPosition = {r.x, r.y};
        t.sizeDelta = {r.width, r.height};
        e.SetRect(t);
        return e;
    }

    // A black text on the canvas.
    void AddText(const char* name, engine::Rect r, int fontSize, const char* content) {
        auto& text = Box(canvas, name, r).AddComponent<ui::Text>();
        text.SetColor({0, 0, 0, 255});
        text.SetFontSize(fontSize);
        text.SetText(content);
    }

    // The engine step comes first so that components added since the last frame are taken in
    // before the draw.
    Pixels Frame() {
        engine.Step(1.0f / 60);
        renderer->Draw({kWidth, kHeight}, {255, 255, 255, 255});
        Pixels p{std::vector<std::uint8_t>(kWidth * kHeight * 4)};
        // RGBA32 means red, green, blue, alpha in byte order on any machine, which is the order At
        // reads; the pitch is exactly one row of Pixels.
        SDL_RenderReadPixels(target.Renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, p.rgba.data(),
                             kWidth * 4);
        return p;
    }

    // The order of these members matters: `ui` and `canvas` are made from `engine`, and the
    // renderer draws into `target`. Being last, the renderer is destroyed before all that it uses.
    engine::Engine engine;
    ui::UiSystem& ui;
    Element& canvas;
    OffscreenTarget target{kWidth, kHeight};
    std::unique_ptr<Renderer> renderer;
};

// Screen pixel (x, y from the top) of a reference point (from the bottom).
int Sx(float x) { return static_cast<int>(x * kWidth / 1080); }
// Reference heights run upwards and pixel rows downwards. Sy(0) is the last row, 799, and Sy(960)
// is 399; Sy(1920) would be -1, outside the frame.
int Sy(float y) { return kHeight - 1 - static_cast<int>(y * kHeight / 1920); }

TEST_F(RendererTest, FilledRectsInDrawingOrder) {
    Box(canvas, "back", {0, 0, 540, 960})
        .AddComponent<ui::Image>()
        .SetColor({0x64, 0x6A, 0xFE, 255});
    // The boxes overlap from x 270 to 540 and from y 480 to 960. The four points below lie in the
    // back box alone, in neither, in both and in the front box alone.
    Box(canvas, "front", {270, 480, 540, 960}).AddComponent<ui::Image>().SetColor({255, 0, 0, 128});
    const Pixels p = Frame();
    EXPECT_EQ(p.At(Sx(100), Sy(100)), (Color{0x64, 0x6A, 0xFE, 255}));
    EXPECT_EQ(p.At(Sx(1000), Sy(1800)), (Color{255, 255, 255, 255}));  // background
    const Color blended = p.At(Sx(400), Sy(700));                      // half red over the accent
    // Alpha 128 weighs slightly more than half: 255 × 128/255 + 100 × 127/255 is about 178, while
    // the plain mean is 177, hence the tolerance.
    EXPECT_NEAR(blended.r, (255 + 0x64) / 2, 2);
    EXPECT_NEAR(blended.b, 0xFE / 2, 2);
    const Color redOverWhite = p.At(Sx(700), Sy(1200));
    EXPECT_NEAR(redOverWhite.g, 127, 2);
}

TEST_F(RendererTest, ChineseTextDrawsInsideItsRect) {
    AddText("title", {100, 1000, 880, 200}, 80, "隐私政策 <color=#FF0000>同意</color>");
    const Pixels p = Frame();
    int dark = 0, red = 0, outside = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const Color c = p.At(x, y);
            const bool inside = x >= Sx(100) && x <= Sx(980) && y >= Sy(1200) && y <= Sy(1000);
            if (c.r < 100 && c.g < 100) (inside ? dark : outside)++;
            if (c.r > 200 && c.g < 80 && inside) ++red;
        }
    EXPECT_GT(dark, 200);  // glyphs drawn
    EXPECT_GT(red, 50);    // the tagged run in its colour
    EXPECT_EQ(outside, 0);
}

// The window's first screen is shaped while its renderer is being made: drawn later, it looks as
// one shaped by the renderer itself, and no glyph is rasterised again.
TEST_F(RendererTest, TextsShapedBeforeTheRendererAreDrawnAsTheRendererWouldShapeThem) {
    AddText("notice", {100, 600, 880, 800}, 48,
            "欢迎使用Zephyl键盘！我们深知个人信息对您的重要性，请您在使用前仔细阅读本政策。");
    const Pixels shapedByItself = Frame();

    renderer.reset();
    auto shaped = std::make_unique<ScreenText>(ui, FontLibrary::OpenDefault(""));
    engine.Step(0);
    shaped->ShapeForScreen();
    const GlyphAtlas& atlas = shaped->Atlas();
    const std::uint64_t rasterised = atlas.Revision();
    EXPECT_GT(rasterised, 0u);
    renderer = std::make_unique<Renderer>(target.Renderer(), std::move(shaped));
    engine.MarkChanged();
    const Pixels shapedBefore = Frame();
    EXPECT_EQ(atlas.Revision(), rasterised);
    EXPECT_TRUE(shapedBefore.rgba == shapedByItself.rgba);
}

// An overlay canvas in screen pixels (the focus ring's, without a scaler) changes no text: the
// texts stay rasterised for the scaled canvases they are drawn on.
TEST_F(RendererTest, AnUnscaledOverlayCanvasLeavesTextsAsTheyWere) {
    AddText("notice", {100, 600, 880, 800}, 48,
            "欢迎使用Zephyl键盘！我们深知个人信息对您的重要性。");
    const Pixels alone = Frame();

    engine.CreateRoot("Overlay").AddComponent<ui::Canvas>();
    engine.MarkChanged();
    const Pixels withOverlay = Frame();
    EXPECT_TRUE(withOverlay.rgba == alone.rgba);
}

TEST_F(RendererTest, ARoundedImageKeepsCornersClearAndAGradientRunsOverIt) {
    Element& element = Box(canvas, "card", {108, 192, 864, 960});
    auto& card = element.AddComponent<ui::SimpleRoundedImage>();
    card.Radius = 120;
    card.TriangleNum = 10;
    auto& gradient = element.AddComponent<ui::Gradient>();
    gradient.color1 = {0, 0, 0, 255};
    gradient.color2 = {0, 0, 255, 255};
    const Pixels p = Frame();
    // The point is 4 units inside the box on both axes, but about 164 units from the centre of the
    // corner's arc at (228, 312), beyond the radius of 120.
    EXPECT_EQ(p.At(Sx(112), Sy(196)), (Color{255, 255, 255, 255}));  // cut off by the corner
    EXPECT_EQ(p.At(Sx(112), Sy(672)).a, 255);                        // the straight left side
    EXPECT_LT(p.At(Sx(540), Sy(1140)).b, 30);                        // black at the top
    EXPECT_GT(p.At(Sx(540), Sy(200)).b, 220);                        // blue at the bottom
}

TEST_F(RendererTest, MaskClipsChildren) {
    Element& mask = Box(canvas, "mask", {0, 0, 540, 960});
    mask.AddComponent<ui::RectMask>();
    // The child is twice as wide as its mask. The mask has no image of its own, so the black at x
    // 100 comes from the child, and x 900 lies in the child but beyond the mask.
    Box(mask, "wide", {0, 0, 1080, 960}).AddComponent<ui::Image>().SetColor({0, 0, 0, 255});
    const Pixels p = Frame();
    EXPECT_EQ(p.At(Sx(100), Sy(100)), (Color{0, 0, 0, 255}));
    EXPECT_EQ(p.At(Sx(900), Sy(100)), (Color{255, 255, 255, 255}));
}

// A full-screen page hides everything under it, and a dim over the page still blends with it;
// what is drawn over both shows as usual.
TEST_F(RendererTest, AWholeScreenPageHidesWhatIsUnderItAndADimBlendsOverIt) {
    Box(canvas, "under", {0, 0, 540, 960}).AddComponent<ui::Image>().SetColor({0, 0, 255, 255});
    Box(canvas, "page", {0, 0, 1080, 1920}).AddComponent<ui::Image>().SetColor({200, 40, 40, 255});
    Box(canvas, "dim", {0, 0, 1080, 1920}).AddComponent<ui::Image>().SetColor({0, 0, 0, 128});
    Box(canvas, "card", {270, 480, 540, 960})
        .AddComponent<ui::Image>()
        .SetColor({255, 255, 255, 255});
    const Pixels p = Frame();
    // The blue box lies under the first point only. The dim leaves 127/255 of the page, so red 200
    // becomes about 99 and green 40 about 19. The page's green and blue are equal, so blue showing
    // through from below would set them apart.
    for (const Color c : {p.At(Sx(100), Sy(100)), p.At(Sx(1000), Sy(1800))}) {
        EXPECT_NEAR(c.r, 200 * 127 / 255, 1);
        EXPECT_NEAR(c.g, 40 * 127 / 255, 1);
        EXPECT_EQ(c.b, c.g);  // nothing of the blue box under the page
    }
    EXPECT_EQ(p.At(Sx(540), Sy(960)), (Color{255, 255, 255, 255}));
}

TEST_F(RendererTest, SpriteTextureAndScreenshotFile) {
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {  // red on the left, blue on the right
            const std::uint8_t pixel[4] = {static_cast<std::uint8_t>(x < 32 ? 255 : 0), 0,
                                           static_cast<std::uint8_t>(x < 32 ? 0 : 255), 255};
            rgba.insert(rgba.end(), pixel, pixel + 4);
        }
    auto texture = std::make_shared<ui::Texture>(64, 64, std::move(rgba));
    auto sprite = std::make_shared<ui::Sprite>();
    sprite->texture = texture;
    sprite->rect = {0, 0, 64, 64};
    Box(canvas, "pic", {0, 0, 1080, 1920}).AddComponent<ui::Image>().SetSprite(sprite);
    const Pixels p = Frame();
    EXPECT_GT(p.At(Sx(100), Sy(900)).r, 200);
    EXPECT_GT(p.At(Sx(1000), Sy(900)).b, 200);

    const testing_support::ScratchDirectory scratch;
    const std::filesystem::path file = scratch / "shot.png";
    renderer->SaveScreenshot(file, {kWidth, kHeight});
    // Only the user may read a picture of their screen.
    EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    auto decoded = image::DecodeImage(bytes);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->width, kWidth);
    EXPECT_EQ(decoded->height, kHeight);
}

// The pixels of a picture its holder loads again go once uploaded and it is drawn from its
// upload; a new renderer, which has no upload of it, draws nothing in its place and asks for
// them. Pixels without that word (a sprite of the app's own) stay.
TEST_F(RendererTest, PixelsLeftToTheRendererAreDrawnFromItsUploadAndAskedForByANewOne) {
    const auto redPicture = [] {
        std::vector<std::uint8_t> red;
        for (int i = 0; i < 64; ++i) red.insert(red.end(), {255, 0, 0, 255});
        return std::make_shared<ui::Texture>(8, 8, std::move(red));
    };
    const std::shared_ptr<ui::Texture> loadedAgain = redPicture(), kept = redPicture();
    loadedAgain->LetRendererKeepPixels();
    const auto show = [&](const std::shared_ptr<ui::Texture>& texture, float x) {
        auto sprite = std::make_shared<ui::Sprite>();
        sprite->texture = texture;
        sprite->rect = {0, 0, 8, 8};
        Box(canvas, "pic", {x, 0, 400, 400}).AddComponent<ui::Image>().SetSprite(sprite);
    };
    show(loadedAgain, 0);
    show(kept, 600);

    EXPECT_EQ(Frame().At(Sx(200), Sy(200)), (Color{255, 0, 0, 255}));
    EXPECT_FALSE(loadedAgain->HasPixels());
    EXPECT_EQ(loadedAgain->Bytes(), 8u * 8 * 4);
    EXPECT_TRUE(kept->HasPixels());
    engine.MarkChanged();
    EXPECT_EQ(Frame().At(Sx(200), Sy(200)), (Color{255, 0, 0, 255}));
    EXPECT_FALSE(loadedAgain->PixelsAskedFor());

    renderer.reset();
    renderer = std::make_unique<Renderer>(target.Renderer(), ui, FontLibrary::OpenDefault(""));
    const Pixels drawnAnew = Frame();
    EXPECT_EQ(drawnAnew.At(Sx(200), Sy(200)), (Color{255, 255, 255, 255}));
    EXPECT_EQ(drawnAnew.At(Sx(800), Sy(200)), (Color{255, 0, 0, 255}));
    EXPECT_TRUE(loadedAgain->PixelsAskedFor());
    EXPECT_FALSE(kept->PixelsAskedFor());
}

}  // namespace
}  // namespace zephyl::render
