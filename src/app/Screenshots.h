#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Weak.h"

namespace zephyl::engine {
class Element;
class Engine;
}  // namespace zephyl::engine
namespace zephyl::flow {
class CommandRegistry;
}
namespace zephyl::ui {
class UiSystem;
}

namespace zephyl::app {

class ScreenRenderer;

// Pictures of the app at the screen's size. The desktop shell lends its own
// renderer; a headless run gets an offscreen one the first time a picture is
// asked for, so runs without screenshots never load a font.
//
// With a folder, one picture of every screen as it opens, named by the order
// of opening and the screen's name ("003-Privacypanel.png"); the engine looks
// at the open screens at the start of every frame.
class Screenshots {
public:
    Screenshots(std::string fontFile, std::filesystem::path folder);
    ~Screenshots();

    // The UI to picture from now on (a restarted app brings a new one). Its
    // engine's screen size must be set.
    void Attach(ui::UiSystem& ui);
    // Lets go of the attached UI and the renderer made for it, while its engine still exists
    // (before a restart ends it: the renderer's last act touches that UI).
    void Detach();
    void UseRenderer(ScreenRenderer* shared) { shared_ = shared; }
    // Throws render::RenderError with one line naming the file.
    void Take(const std::filesystem::path& file);
    // Where `screenshot FILE` writes: a relative FILE goes into the folder (when there is one).
    std::filesystem::path PathFor(const std::filesystem::path& file) const;

private:
    ScreenRenderer& Renderer();
    void LookAtScreens(engine::Engine& engine);

    std::string fontFile_;
    std::filesystem::path folder_;
    ui::UiSystem* ui_ = nullptr;
    std::unique_ptr<ScreenRenderer> own_;
    ScreenRenderer* shared_ = nullptr;

    struct Opened {
        engine::Weak<engine::Element> screen;
        std::uint64_t frame;
    };
    std::vector<engine::Weak<engine::Element>> seen_;
    std::vector<Opened> pending_;
    int taken_ = 0;
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

// The flow command `screenshot FILE`.
void AddScreenshotCommand(flow::CommandRegistry& commands, Screenshots& screenshots);

}  // namespace zephyl::app
