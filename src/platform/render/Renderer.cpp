#include "platform/render/Renderer.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/image/ImageCodec.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/GlyphAtlas.h"
#include "platform/render/TextLayout.h"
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
    SDL_UpdateTexture(texture, nullptr, pixels.rgba.data(), pixels.width * 4);
    return texture;
}

SDL_Color ToSdl(engine::Color c) { return {c.r, c.g, c.b, c.a}; }

}  // namespace

Renderer::Renderer(SDL_Renderer* sdl, ui::UiSystem& ui, std::unique_ptr<FontLibrary> fonts)
    : sdl_(sdl),
      ui_(ui),
      fonts_(std::move(fonts)),
      atlas_(std::make_unique<GlyphAtlas>()),
      layout_(std::make_unique<TextLayout>(*fonts_, *atlas_)) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    ui_.SetTextShaper(layout_.get());
    InvalidateTexts();
}

Renderer::~Renderer() {
    ui_.SetTextShaper(nullptr);
    for (auto& [key, uploaded] : textures_) SDL_DestroyTexture(uploaded.texture);
    if (atlasTexture_) SDL_DestroyTexture(atlasTexture_);
}

void Renderer::InvalidateTexts() {
    for (ui::Graphic* graphic : ui_.Graphics().Items())
        if (dynamic_cast<ui::Text*>(graphic) || dynamic_cast<ui::WebView*>(graphic))
            graphic->SetVerticesDirty();
}

SDL_Texture* Renderer::AtlasTexture() {
    if (!atlasTexture_)
        atlasTexture_ = Upload(sdl_, *atlas_->GetTexture());
    else if (atlasRevision_ != atlas_->Revision())
        SDL_UpdateTexture(atlasTexture_, nullptr, atlas_->GetTexture()->rgba.data(),
                          atlas_->GetTexture()->width * 4);
    atlasRevision_ = atlas_->Revision();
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

SDL_Texture* Renderer::TextureFor(const std::shared_ptr<const ui::Texture>& texture) {
    auto it = textures_.find(texture.get());
    if (it != textures_.end()) return it->second.texture;
    SDL_Texture* uploaded = Upload(sdl_, *texture);
    textures_.emplace(texture.get(), Uploaded{texture, uploaded});
    return uploaded;
}

void Renderer::DrawMesh(const ui::VertexBuffer& mesh, SDL_Texture* texture,
                        const ui::DrawOrder::Entry& entry, engine::Vec2 screenSize) {
    if (mesh.TriangleCount() == 0) return;
    vertices_.clear();
    for (const ui::UIVertex& v : mesh.Vertices()) {
        const engine::Vec2 p = entry.world.Apply(v.position);
        vertices_.push_back({{p.x, screenSize.y - p.y}, ToSdl(v.color), {v.uv.x, 1 - v.uv.y}});
    }
    indices_.clear();
    for (const auto& triangle : mesh.Triangles())
        for (std::uint32_t index : triangle) indices_.push_back(static_cast<int>(index));

    if (entry.clipped) {
        const SDL_Rect clip{static_cast<int>(entry.clip.x),
                            static_cast<int>(screenSize.y - entry.clip.y - entry.clip.height),
                            static_cast<int>(entry.clip.width + 0.5f),
                            static_cast<int>(entry.clip.height + 0.5f)};
        if (clip.w <= 0 || clip.h <= 0) return;
        SDL_RenderSetClipRect(sdl_, &clip);
    } else {
        SDL_RenderSetClipRect(sdl_, nullptr);
    }
    SDL_RenderGeometry(sdl_, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
}

void Renderer::Draw(engine::Vec2 screenSize, engine::Color background) {
    // A full atlas starts over; texts shaped against the old one are shaped again.
    if (atlas_->Full()) {
        atlas_->Reset();
        InvalidateTexts();
        ui_.RebuildMeshes();
    }
    DropUnusedTextures();
    SDL_RenderSetClipRect(sdl_, nullptr);
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl_, background.r, background.g, background.b, background.a);
    SDL_RenderClear(sdl_);
    // Untextured geometry blends by the draw mode; textures carry their own.
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);

    for (const ui::DrawOrder::Entry& entry : ui_.Drawing().Build()) {
        ui::Graphic* graphic = entry.graphic;
        if (!graphic || !graphic->IsActive()) continue;
        // A web view draws its layers, each with its own texture.
        if (const auto* web = dynamic_cast<const ui::WebView*>(graphic)) {
            for (const ui::WebLayer& layer : web->Layers()) {
                SDL_Texture* texture = layer.fill == ui::WebLayer::Fill::Glyphs ? AtlasTexture()
                                       : layer.picture ? TextureFor(layer.picture)
                                                       : nullptr;
                DrawMesh(layer.mesh, texture, entry, screenSize);
            }
            continue;
        }
        SDL_Texture* texture = nullptr;
        if (dynamic_cast<const ui::Text*>(graphic)) {
            texture = AtlasTexture();
        } else if (const auto* image = dynamic_cast<const ui::Image*>(graphic)) {
            if (image->GetSprite() && image->GetSprite()->texture)
                texture = TextureFor(image->GetSprite()->texture);
        }
        DrawMesh(graphic->Mesh(), texture, entry, screenSize);
    }
    SDL_RenderSetClipRect(sdl_, nullptr);
}

void Renderer::SaveScreenshot(const std::filesystem::path& file, engine::Vec2 screenSize) {
    const int w = static_cast<int>(screenSize.x), h = static_cast<int>(screenSize.y);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * h * 4);
    if (SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), w * 4) != 0)
        throw RenderError("screenshot " + file.string() +
                          ": cannot read the pixels: " + SDL_GetError());
    const std::string png = image::EncodePng(w, h, pixels.data(), w * 4);
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    // A screen can show a phone number or a message: the picture is the user's alone, from the
    // moment the file exists (and also when an older picture is written over).
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    bool written = fd >= 0 && ::fchmod(fd, 0600) == 0;
    for (std::size_t done = 0; written && done < png.size();) {
        const ssize_t n = ::write(fd, png.data() + done, png.size() - done);
        written = n > 0;
        if (written) done += static_cast<std::size_t>(n);
    }
    if (fd >= 0 && ::close(fd) != 0) written = false;
    if (!written) throw RenderError("screenshot " + file.string() + ": cannot write the file");
}

}  // namespace zephyl::render
