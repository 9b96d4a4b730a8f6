#include "app/ScreenRenderer.h"

#include "platform/render/FontLibrary.h"
#include "platform/render/OffscreenTarget.h"
#include "platform/render/Renderer.h"
#include "platform/render/ScreenText.h"
#include "platform/ui/UiSystem.h"

namespace zephyl::app {

namespace {
// The theme's background, behind every screen.
constexpr engine::Color kBackground{0xF6, 0xF6, 0xFB, 0xFF};
}  // namespace

ScreenRenderer::ScreenRenderer(ui::UiSystem& ui, engine::Vec2 size, const std::string& fontFile)
    : ui_(ui),
      size_(size),
      offscreen_(std::make_unique<render::OffscreenTarget>(static_cast<int>(size.x),
                                                           static_cast<int>(size.y))),
      renderer_(std::make_unique<render::Renderer>(offscreen_->Renderer(), ui,
                                                   render::FontLibrary::OpenDefault(fontFile))) {}

ScreenRenderer::ScreenRenderer(ui::UiSystem& ui, SDL_Renderer* window, engine::Vec2 size,
                               const std::string& fontFile,
                               std::unique_ptr<render::ScreenText> shaped)
    : ui_(ui),
      size_(size),
      renderer_(std::make_unique<render::Renderer>(
          window, shaped ? std::move(shaped)
                         : std::make_unique<render::ScreenText>(
                               ui, render::FontLibrary::OpenDefault(fontFile)))) {}

ScreenRenderer::~ScreenRenderer() = default;

void ScreenRenderer::Draw() { renderer_->Draw(size_, kBackground); }

void ScreenRenderer::Save(const std::filesystem::path& file) {
    // A picture taken between frames: texts that were never shaped (a renderer
    // made in the middle of a run) get their glyphs now. Inside the frame loop
    // the Mesh stage has done this already.
    ui_.RebuildMeshes();
    Draw();
    renderer_->SaveScreenshot(file, size_);
}

}  // namespace zephyl::app
