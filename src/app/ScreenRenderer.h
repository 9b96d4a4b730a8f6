#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/engine/Geometry.h"

struct SDL_Renderer;

namespace zephyl::render {
class OffscreenTarget;
class Renderer;
class ScreenText;
}  // namespace zephyl::render
namespace zephyl::ui {
class UiSystem;
}

namespace zephyl::app {

// The app's UI drawn at the window's size: into the window's own renderer in
// the desktop shell, into memory in headless runs (screenshots need no
// display). Creating one makes the UI shape its texts for drawing.
class ScreenRenderer {
public:
    // Offscreen, for headless runs. Throws render::RenderError with one line.
    ScreenRenderer(ui::UiSystem& ui, engine::Vec2 size, const std::string& fontFile);
    // Into a window's renderer, which the caller owns and presents; drawing the texts `shaped`
    // (of this UI) shaped before the renderer existed, when it is given.
    ScreenRenderer(ui::UiSystem& ui, SDL_Renderer* window, engine::Vec2 size,
                   const std::string& fontFile, std::unique_ptr<render::ScreenText> shaped = {});
    ~ScreenRenderer();

    engine::Vec2 Size() const { return size_; }
    void Draw();
    // Draws the current state and writes it as a PNG. Throws render::RenderError.
    void Save(const std::filesystem::path& file);

private:
    ui::UiSystem& ui_;
    engine::Vec2 size_;
    std::unique_ptr<render::OffscreenTarget> offscreen_;
    std::unique_ptr<render::Renderer> renderer_;
};

}  // namespace zephyl::app
