#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Geometry.h"
#include "platform/engine/Weak.h"

namespace zephyl::engine {
class Element;
class Engine;
}  // namespace zephyl::engine
namespace zephyl::flow {
class CommandHandlers;
}
namespace zephyl::ui {
class UiSystem;
}

namespace zephyl::app {

class ScreenRenderer;

// Pictures of the app at the window's size. The desktop shell lends its own
// renderer; a headless run gets an offscreen one the first time a picture is
// asked for, so runs without screenshots never load a font.
class Screenshots {
public:
    Screenshots(ui::UiSystem& ui, engine::Vec2 size, std::string fontFile);
    ~Screenshots();

    void UseRenderer(ScreenRenderer* shared) { shared_ = shared; }
    // Throws render::RenderError with one line naming the file.
    void Take(const std::filesystem::path& file);

    // With a folder: one picture of every screen as it opens, named by the
    // order of opening and the screen's name ("003-Privacypanel.png"). The
    // engine looks at the screens at the start of every frame.
    void WatchScreensInto(std::filesystem::path folder);

private:
    ScreenRenderer& Renderer();
    void LookAtScreens(engine::Engine& engine);

    ui::UiSystem& ui_;
    engine::Vec2 size_;
    std::string fontFile_;
    std::unique_ptr<ScreenRenderer> own_;
    ScreenRenderer* shared_ = nullptr;

    struct Opened {
        engine::Weak<engine::Element> screen;
        std::uint64_t frame;
    };
    std::filesystem::path folder_;
    std::vector<engine::Weak<engine::Element>> seen_;
    std::vector<Opened> pending_;
    int taken_ = 0;
};

// The flow command `screenshot FILE`.
void AddScreenshotCommand(flow::CommandHandlers& handlers, Screenshots& screenshots);

}  // namespace zephyl::app
