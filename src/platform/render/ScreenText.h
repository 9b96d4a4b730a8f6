#pragma once

#include <cstdint>
#include <memory>

namespace zephyl::ui {
class UiSystem;
}

namespace zephyl::render {

class FontLibrary;
class GlyphAtlas;
class TextLayout;

// The UI's texts shaped for its screen: the text layout the UI shapes with, at the scale of its
// canvases, and the glyph atlas its quads point into. It needs no renderer, so the first screen's
// texts can be measured and their glyphs rasterised before one exists, on the thread that built
// the views; a renderer made later draws what it shaped.
class ScreenText {
public:
    // Sets itself up as the UI's text shaper; every text is shaped anew.
    ScreenText(ui::UiSystem& ui, std::shared_ptr<FontLibrary> fonts);
    ~ScreenText();
    ScreenText(const ScreenText&) = delete;
    ScreenText& operator=(const ScreenText&) = delete;

    // Texts are shaped again when the canvases' scale changed, and when the atlas started over
    // (it was full) or grew: their quads point at glyphs that are gone or at old texture
    // coordinates.
    void ShapeForScreen();

    ui::UiSystem& Ui() const { return ui_; }
    GlyphAtlas& Atlas() const { return *atlas_; }
    // Screen pixels per unit of the texts' space, which glyphs are rasterised for.
    float PixelScale() const;

private:
    void InvalidateTexts();

    ui::UiSystem& ui_;
    std::shared_ptr<FontLibrary> fonts_;
    std::unique_ptr<GlyphAtlas> atlas_;
    std::unique_ptr<TextLayout> layout_;
    std::uint64_t shapedGeneration_ = 0;
};

}  // namespace zephyl::render
