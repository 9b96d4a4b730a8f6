#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/Geometry.h"
#include "platform/ui/DrawOrder.h"
#include "platform/ui/Texture.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace zephyl::ui {
class UiSystem;
class VertexBuffer;
class WebView;
}  // namespace zephyl::ui

namespace zephyl::render {

class FontLibrary;
class ScreenText;

// Draws the UI of one engine through an SDL renderer: every graphic's mesh in
// drawing order, textured with its sprite or the glyph atlas, clipped by its
// masks. Textures are uploaded once and kept while they live; of the
// glyph atlas only what changed is uploaded again. Opaque geometry is drawn
// without blending, and the glyphs of a text drawn at the scale they were
// rasterised for are copied to the screen as they are, rectangle by rectangle.
class Renderer {
public:
    // Sets itself up as the UI's text shaper; every text is shaped anew.
    Renderer(SDL_Renderer* sdl, ui::UiSystem& ui, std::shared_ptr<FontLibrary> fonts);
    // Draws the texts `text` shaped (perhaps before this renderer existed), and shapes them
    // with it from now on.
    Renderer(SDL_Renderer* sdl, std::unique_ptr<ScreenText> text);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws a frame into the renderer's target (the caller presents it).
    void Draw(engine::Vec2 screenSize, engine::Color background);
    // The target's pixels as a PNG file. Throws RenderError naming the file.
    void SaveScreenshot(const std::filesystem::path& file, engine::Vec2 screenSize);

private:
    struct Uploaded {
        std::weak_ptr<const ui::Texture> source;
        SDL_Texture* texture;
        bool opaque;  // every pixel's alpha is full
    };

    void DropUnusedTextures();
    // The upload of a texture, made the first time it is drawn; none when its pixels went to
    // another renderer (they are asked for again).
    const Uploaded* TextureFor(const std::shared_ptr<const ui::Texture>& texture);
    SDL_Texture* AtlasTexture();
    std::size_t FirstUncovered(const std::vector<ui::DrawOrder::Entry>& entries,
                               engine::Vec2 screenSize);
    bool BlitGlyphs(const ui::VertexBuffer& mesh, const ui::Affine2D& world,
                    engine::Vec2 screenSize, SDL_Texture* atlas);
    void DrawMesh(const ui::VertexBuffer& mesh, const ui::Affine2D& world, engine::Vec2 screenSize,
                  SDL_Texture* texture, bool opaqueTexture);
    void DrawText(const ui::VertexBuffer& mesh, const ui::Affine2D& world, engine::Vec2 screenSize,
                  SDL_Texture* atlas);
    void DrawWebLayers(const ui::WebView& web, const ui::Affine2D& world, engine::Vec2 screenSize,
                       SDL_Texture* atlas);

    SDL_Renderer* sdl_;
    bool fillsMatchTriangles_;
    ui::UiSystem& ui_;
    std::unique_ptr<ScreenText> text_;
    std::unordered_map<const ui::Texture*, Uploaded> textures_;
    SDL_Texture* atlasTexture_ = nullptr;
    int atlasTextureSize_ = 0;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace zephyl::render
