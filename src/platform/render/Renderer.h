#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/Geometry.h"
#include "platform/ui/DrawOrder.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace zephyl::ui {
class UiSystem;
struct Texture;
class VertexBuffer;
}  // namespace zephyl::ui

namespace zephyl::render {

class FontLibrary;
class GlyphAtlas;
class TextLayout;

// Draws the UI of one engine through an SDL renderer: every graphic's mesh in
// drawing order, textured with its sprite or the glyph atlas, clipped by its
// masks. Textures are uploaded once and kept while their pixels live.
class Renderer {
public:
    // Sets itself up as the UI's text shaper; every text is shaped anew.
    Renderer(SDL_Renderer* sdl, ui::UiSystem& ui, std::unique_ptr<FontLibrary> fonts);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws a frame into the renderer's target (the caller presents it).
    void Draw(engine::Vec2 screenSize, engine::Color background);
    // The target's pixels as a PNG file. Throws RenderError naming the file.
    void SaveScreenshot(const std::filesystem::path& file, engine::Vec2 screenSize);

private:
    void DrawMesh(const ui::VertexBuffer& mesh, SDL_Texture* texture,
                  const ui::DrawOrder::Entry& entry, engine::Vec2 screenSize);
    void DropUnusedTextures();
    SDL_Texture* TextureFor(const std::shared_ptr<const ui::Texture>& texture);
    SDL_Texture* AtlasTexture();
    void InvalidateTexts();

    SDL_Renderer* sdl_;
    ui::UiSystem& ui_;
    std::unique_ptr<FontLibrary> fonts_;
    std::unique_ptr<GlyphAtlas> atlas_;
    std::unique_ptr<TextLayout> layout_;
    struct Uploaded {
        std::weak_ptr<const ui::Texture> source;
        SDL_Texture* texture;
    };
    std::unordered_map<const ui::Texture*, Uploaded> textures_;
    SDL_Texture* atlasTexture_ = nullptr;
    std::uint64_t atlasRevision_ = ~std::uint64_t{0};
    std::uint64_t atlasGeneration_ = 0;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace zephyl::render
