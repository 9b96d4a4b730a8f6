#include "platform/render/Renderer.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/image/PngWriter.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/GlyphAtlas.h"
#include "platform/render/MeshShapes.h"
#include "platform/render/ScreenText.h"
#include "platform/ui/DrawOrder.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/WebView.h"

namespace zephyl::render {

namespace {

SDL_Texture* Upload(SDL_Renderer* sdl, const ui::Texture& pixels) {
    SDL_Texture* texture = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                             pixels.width, pixels.height);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_UpdateTexture(texture, nullptr, pixels.Rgba().data(), pixels.width * 4);
    return texture;
}

bool EveryAlphaFull(const ui::Texture& pixels) {
    const std::vector<std::uint8_t>& rgba = pixels.Rgba();
    for (std::size_t i = 3; i < rgba.size(); i += 4)
        if (rgba[i] != 255) return false;
    return true;
}

// The atlas keeps no RGBA copy of itself: an area is made RGBA a band of rows at a time.
void UploadAtlasArea(SDL_Texture* texture, const GlyphAtlas& atlas, const GlyphAtlas::Area& area) {
    constexpr int kBandRows = 64;
    std::vector<std::uint8_t> band(static_cast<std::size_t>(area.width) *
                                   std::min(kBandRows, area.height) * 4);
    for (int y = area.y; y < area.y + area.height; y += kBandRows) {
        const GlyphAtlas::Area rows{area.x, y, area.width,
                                    std::min(kBandRows, area.y + area.height - y)};
        atlas.CopyRgba(rows, band.data(), rows.width * 4);
        const SDL_Rect rect{rows.x, rows.y, rows.width, rows.height};
        SDL_UpdateTexture(texture, &rect, band.data(), rows.width * 4);
    }
}

SDL_Color ToSdl(engine::Color c) { return {c.r, c.g, c.b, c.a}; }

// SDL's software rasteriser fills a triangle's pixels as a fill covers PixelsBetween, so parts of
// a shape drawn as fills meet its triangles without a gap. GPU back ends sample pixel centres and
// place fills otherwise, which left seams inside rounded shapes; they draw triangles fast anyway.
bool FillsMatchTriangles(SDL_Renderer* sdl) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(sdl, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

}  // namespace

Renderer::Renderer(SDL_Renderer* sdl, ui::UiSystem& ui, std::shared_ptr<FontLibrary> fonts)
    : Renderer(sdl, std::make_unique<ScreenText>(ui, std::move(fonts))) {}

Renderer::Renderer(SDL_Renderer* sdl, std::unique_ptr<ScreenText> text)
    : sdl_(sdl),
      fillsMatchTriangles_(FillsMatchTriangles(sdl)),
      ui_(text->Ui()),
      text_(std::move(text)) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
}

Renderer::~Renderer() {
    for (auto& [key, uploaded] : textures_) SDL_DestroyTexture(uploaded.texture);
    if (atlasTexture_) SDL_DestroyTexture(atlasTexture_);
}

SDL_Texture* Renderer::AtlasTexture() {
    GlyphAtlas& atlas = text_->Atlas();
    if (atlasTexture_ && atlasTextureSize_ != atlas.Size()) {
        SDL_DestroyTexture(atlasTexture_);
        atlasTexture_ = nullptr;
    }
    if (!atlasTexture_) {
        atlasTexture_ = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                          atlas.Size(), atlas.Size());
        if (!atlasTexture_) return nullptr;
        SDL_SetTextureBlendMode(atlasTexture_, SDL_BLENDMODE_BLEND);
        atlasTextureSize_ = atlas.Size();
        atlas.TakeChanged();
        UploadAtlasArea(atlasTexture_, atlas, {0, 0, atlas.Size(), atlas.Size()});
        return atlasTexture_;
    }
    const GlyphAtlas::Area changed = atlas.TakeChanged();
    if (!changed.Empty()) UploadAtlasArea(atlasTexture_, atlas, changed);
    return atlasTexture_;
}

void Renderer::DropUnusedTextures() {
    // Uploads whose pixels are gone (a closed screen's downloaded cover).
    std::erase_if(textures_, [](auto& item) {
        if (!item.second.source.expired()) return false;
        SDL_DestroyTexture(item.second.texture);
        return true;
    });
}

const Renderer::Uploaded* Renderer::TextureFor(const std::shared_ptr<const ui::Texture>& texture) {
    if (const auto it = textures_.find(texture.get()); it != textures_.end()) return &it->second;
    if (!texture->HasPixels()) {
        // Another renderer had them (this one is new): the holder loads the picture again.
        texture->AskForPixels();
        ui_.GetEngine().MarkChanged();
        return nullptr;
    }
    Uploaded uploaded{texture, Upload(sdl_, *texture), EveryAlphaFull(*texture)};
    if (uploaded.texture) texture->Uploaded();
    return &textures_.emplace(texture.get(), uploaded).first->second;
}

// A text's quads as rectangles copied from the atlas, when each covers exactly the pixels of
// its glyph: the text is drawn at the scale it was rasterised for, unturned, and each quad has
// one colour (a gradient over a text is drawn as geometry).
bool Renderer::BlitGlyphs(const ui::VertexBuffer& mesh, const ui::Affine2D& world,
                          engine::Vec2 screenSize, SDL_Texture* atlas) {
    const float scale = text_->PixelScale();
    if (world.b != 0 || world.c != 0 || std::abs(world.a - scale) > 1e-4f * scale ||
        std::abs(world.d - scale) > 1e-4f * scale)
        return false;
    const std::vector<ui::UIVertex>& v = mesh.Vertices();
    if (v.size() % 4 != 0 || mesh.TriangleCount() * 2 != v.size()) return false;
    for (std::size_t i = 0; i < v.size(); i += 4) {
        if (!(v[i].color == v[i + 1].color && v[i].color == v[i + 2].color &&
              v[i].color == v[i + 3].color))
            return false;
    }
    const auto atlasSize = static_cast<float>(atlasTextureSize_);
    // The quads of italic words lean: those are drawn as geometry after the others.
    ui::VertexBuffer leaning;
    for (std::size_t i = 0; i < v.size(); i += 4) {
        // From the bottom-left corner, clockwise: see TextLayout::Shape.
        const ui::UIVertex& low = v[i];
        const ui::UIVertex& high = v[i + 2];
        if (v[i + 1].position.x != low.position.x || v[i + 3].position.x != high.position.x ||
            v[i + 1].position.y != high.position.y || v[i + 3].position.y != low.position.y) {
            const auto first = static_cast<std::uint32_t>(leaning.VertexCount());
            for (std::size_t corner = i; corner < i + 4; ++corner) leaning.AddVertex(v[corner]);
            leaning.AddTriangle(first, first + 1, first + 2);
            leaning.AddTriangle(first + 2, first + 3, first);
            continue;
        }
        const SDL_Rect source{static_cast<int>(std::lround(low.uv.x * atlasSize)),
                              static_cast<int>(std::lround((1 - high.uv.y) * atlasSize)),
                              static_cast<int>(std::lround((high.uv.x - low.uv.x) * atlasSize)),
                              static_cast<int>(std::lround((high.uv.y - low.uv.y) * atlasSize))};
        const engine::Vec2 topLeft = world.Apply({low.position.x, high.position.y});
        const SDL_Rect target{static_cast<int>(std::lround(topLeft.x)),
                              static_cast<int>(std::lround(screenSize.y - topLeft.y)), source.w,
                              source.h};
        const engine::Color c = low.color;
        SDL_SetTextureColorMod(atlas, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(atlas, c.a);
        SDL_RenderCopy(sdl_, atlas, &source, &target);
    }
    SDL_SetTextureColorMod(atlas, 255, 255, 255);
    SDL_SetTextureAlphaMod(atlas, 255);
    if (leaning.VertexCount() > 0) DrawMesh(leaning, world, screenSize, atlas, false);
    return true;
}

void Renderer::DrawMesh(const ui::VertexBuffer& mesh, const ui::Affine2D& world,
                        engine::Vec2 screenSize, SDL_Texture* texture, bool opaqueTexture) {
    // Blending what covers its pixels fully only costs time.
    const bool opaque = (!texture || opaqueTexture) && EveryVertexOpaque(mesh);
    const SDL_BlendMode blend = opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    if (texture) {
        SDL_SetTextureBlendMode(texture, blend);
    } else {
        SDL_SetRenderDrawBlendMode(sdl_, blend);
        // A rectangle of one colour is a fill, far cheaper than its two triangles.
        if (fillsMatchTriangles_ && IsPlainQuad(mesh, world)) {
            const engine::Color c = mesh.Vertices()[0].color;
            const SDL_Rect pixels = PixelsOf(mesh, world, screenSize);
            SDL_SetRenderDrawColor(sdl_, c.r, c.g, c.b, c.a);
            if (pixels.w > 0 && pixels.h > 0) SDL_RenderFillRect(sdl_, &pixels);
            return;
        }
    }
    vertices_.clear();
    for (const ui::UIVertex& v : mesh.Vertices())
        vertices_.push_back(
            {WindowPoint(world, v.position, screenSize), ToSdl(v.color), {v.uv.x, 1 - v.uv.y}});
    // An opaque shape of one colour (a rounded card) has rectangles in it, as pairs of
    // triangles: those are fills, and only the rest (the corners) goes through the rasteriser.
    // Opaque only: the fills and the triangles may both touch a pixel on their shared edges.
    const bool fills = fillsMatchTriangles_ && !texture && opaque && world.b == 0 && world.c == 0 &&
                       EveryVertexOneColour(mesh);
    if (fills) {
        const engine::Color c = mesh.Vertices().front().color;
        SDL_SetRenderDrawColor(sdl_, c.r, c.g, c.b, c.a);
    }
    indices_.clear();
    const auto& triangles = mesh.Triangles();
    for (std::size_t t = 0; t < triangles.size(); ++t) {
        SDL_FPoint a, b;
        if (fills && t + 1 < triangles.size() &&
            HalvesOfRectangle(triangles[t], triangles[t + 1], vertices_, a, b)) {
            const SDL_Rect pixels = PixelsBetween(a, b);
            if (pixels.w > 0 && pixels.h > 0) SDL_RenderFillRect(sdl_, &pixels);
            ++t;
            continue;
        }
        for (std::uint32_t index : triangles[t]) indices_.push_back(static_cast<int>(index));
    }
    if (indices_.empty()) return;
    SDL_RenderGeometry(sdl_, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
}

void Renderer::DrawText(const ui::VertexBuffer& mesh, const ui::Affine2D& world,
                        engine::Vec2 screenSize, SDL_Texture* atlas) {
    if (!atlas || BlitGlyphs(mesh, world, screenSize, atlas)) return;
    DrawMesh(mesh, world, screenSize, atlas, false);
}

// A web view draws its layers in their order, each with its own texture.
void Renderer::DrawWebLayers(const ui::WebView& web, const ui::Affine2D& world,
                             engine::Vec2 screenSize, SDL_Texture* atlas) {
    for (const ui::WebLayer& layer : web.Layers()) {
        const ui::VertexBuffer& mesh = layer.mesh;
        if (mesh.TriangleCount() == 0 || NoVertexVisible(mesh)) continue;
        if (layer.fill == ui::WebLayer::Fill::Glyphs) {
            DrawText(mesh, world, screenSize, atlas);
        } else if (layer.picture) {
            if (const Uploaded* uploaded = TextureFor(layer.picture))
                DrawMesh(mesh, world, screenSize, uploaded->texture, uploaded->opaque);
        } else {
            DrawMesh(mesh, world, screenSize, nullptr, false);
        }
    }
}

namespace {
// The pixels an image shows, when it shows a sprite's; none for a plain colour or another graphic.
const std::shared_ptr<const ui::Texture>* SpriteTextureOf(const ui::Graphic* graphic) {
    const auto* image = dynamic_cast<const ui::Image*>(graphic);
    if (!image || !image->GetSprite() || !image->GetSprite()->texture) return nullptr;
    return &image->GetSprite()->texture;
}

// Whether an entry is a plain quad of one colour over the whole screen, not clipped inside it.
bool CoversScreen(const ui::DrawOrder::Entry& entry, engine::Vec2 screenSize) {
    const ui::Graphic* graphic = entry.graphic;
    if (!graphic || !graphic->IsActive() || dynamic_cast<const ui::Text*>(graphic)) return false;
    const ui::VertexBuffer& mesh = graphic->Mesh();
    if (!IsPlainQuad(mesh, entry.world)) return false;
    if (entry.clipped &&
        (entry.clip.x > 0 || entry.clip.y > 0 || entry.clip.x + entry.clip.width < screenSize.x ||
         entry.clip.y + entry.clip.height < screenSize.y))
        return false;
    const SDL_Rect pixels = PixelsOf(mesh, entry.world, screenSize);
    return pixels.x <= 0 && pixels.y <= 0 &&
           pixels.x + pixels.w >= static_cast<int>(screenSize.x) &&
           pixels.y + pixels.h >= static_cast<int>(screenSize.y);
}
}  // namespace

// The last opaque quad over the whole screen (the background of a full-screen page): nothing
// drawn before it would show.
std::size_t Renderer::FirstUncovered(const std::vector<ui::DrawOrder::Entry>& entries,
                                     engine::Vec2 screenSize) {
    for (std::size_t i = entries.size(); i-- > 0;) {
        const ui::DrawOrder::Entry& entry = entries[i];
        if (!CoversScreen(entry, screenSize) || !EveryVertexOpaque(entry.graphic->Mesh())) continue;
        const std::shared_ptr<const ui::Texture>* sprite = SpriteTextureOf(entry.graphic);
        if (!sprite) return i;
        if (const Uploaded* uploaded = TextureFor(*sprite); uploaded && uploaded->opaque) return i;
    }
    return 0;
}

void Renderer::Draw(engine::Vec2 screenSize, engine::Color background) {
    text_->ShapeForScreen();
    DropUnusedTextures();
    SDL_Texture* atlas = AtlasTexture();
    const std::vector<ui::DrawOrder::Entry>& entries = ui_.Drawing().Build();

    // Whole-screen quads of one colour at the bottom of what shows (a page's background, the
    // dim behind a dialog) are folded into the colour the target is cleared with.
    std::size_t first = FirstUncovered(entries, screenSize);
    engine::Color clear = background;
    for (; first < entries.size(); ++first) {
        const ui::DrawOrder::Entry& entry = entries[first];
        if (!entry.graphic || !entry.graphic->IsActive()) continue;
        if (!CoversScreen(entry, screenSize) || SpriteTextureOf(entry.graphic)) break;
        clear = Over(entry.graphic->Mesh().Vertices().front().color, clear);
    }
    SDL_RenderSetClipRect(sdl_, nullptr);
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl_, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(sdl_);

    for (std::size_t i = first; i < entries.size(); ++i) {
        const ui::DrawOrder::Entry& entry = entries[i];
        ui::Graphic* graphic = entry.graphic;
        if (!graphic || !graphic->IsActive()) continue;
        const auto* web = dynamic_cast<const ui::WebView*>(graphic);
        const ui::VertexBuffer& mesh = graphic->Mesh();
        if (!web && (mesh.TriangleCount() == 0 || NoVertexVisible(mesh))) continue;

        if (entry.clipped) {
            const SDL_Rect clip{static_cast<int>(entry.clip.x),
                                static_cast<int>(screenSize.y - entry.clip.y - entry.clip.height),
                                static_cast<int>(entry.clip.width + 0.5f),
                                static_cast<int>(entry.clip.height + 0.5f)};
            if (clip.w <= 0 || clip.h <= 0) continue;
            SDL_RenderSetClipRect(sdl_, &clip);
        } else {
            SDL_RenderSetClipRect(sdl_, nullptr);
        }

        if (web) {
            DrawWebLayers(*web, entry.world, screenSize, atlas);
        } else if (dynamic_cast<const ui::Text*>(graphic)) {
            DrawText(mesh, entry.world, screenSize, atlas);
        } else if (const std::shared_ptr<const ui::Texture>* sprite = SpriteTextureOf(graphic)) {
            // Pixels asked for again show nothing until their holder has them.
            if (const Uploaded* uploaded = TextureFor(*sprite))
                DrawMesh(mesh, entry.world, screenSize, uploaded->texture, uploaded->opaque);
        } else {
            DrawMesh(mesh, entry.world, screenSize, nullptr, false);
        }
    }
    SDL_RenderSetClipRect(sdl_, nullptr);
}

void Renderer::SaveScreenshot(const std::filesystem::path& file, engine::Vec2 screenSize) {
    const int w = static_cast<int>(screenSize.x), h = static_cast<int>(screenSize.y);
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    // A screen can show a phone number or a message: the picture is the user's alone, from the
    // moment the file exists (and also when an older picture is written over).
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    std::FILE* out = fd >= 0 && ::fchmod(fd, 0600) == 0 ? ::fdopen(fd, "wb") : nullptr;
    if (!out && fd >= 0) ::close(fd);
    if (!out) throw RenderError("screenshot " + file.string() + ": cannot write the file");
    // Read a band at a time: the picture is written without a whole copy of the frame.
    std::string unread;
    const bool written = image::WritePng(out, w, h, [&](int first, int count, std::uint8_t* rgba) {
        const SDL_Rect band{0, first, w, count};
        if (SDL_RenderReadPixels(sdl_, &band, SDL_PIXELFORMAT_RGBA32, rgba, w * 4) == 0)
            return true;
        unread = SDL_GetError();
        if (unread.empty()) unread = "no reason given";
        return false;
    });
    const bool closed = std::fclose(out) == 0;
    if (!written || !closed) std::filesystem::remove(file, ec);  // no half picture left behind
    if (!unread.empty())
        throw RenderError("screenshot " + file.string() + ": cannot read the pixels: " + unread);
    if (!written || !closed)
        throw RenderError("screenshot " + file.string() + ": cannot write the file");
}

}  // namespace zephyl::render
