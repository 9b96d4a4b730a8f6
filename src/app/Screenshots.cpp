/*
 * Takes pictures of the app, either when a flow asks for one or by itself as screens open. With a
 * folder set, a stage in the engine's frame notes newly active screens, waits for them to settle
 * and saves each under a running number. Both ways end in Take, which draws with the lent renderer
 * or else with an offscreen one made on first use. Attach must come before the first picture
 * unless a renderer is lent, and Detach before the attached UI ends.
 */
#include "app/Screenshots.h"

#include <algorithm>
#include <cstdio>

#include "app/ScreenRenderer.h"
#include "platform/engine/Element.h"
#include "platform/engine/Engine.h"
#include "platform/flow/CommandRegistry.h"
#include "platform/flow/FlowScript.h"
#include "platform/render/FontLibrary.h"
#include "platform/ui/UiSystem.h"
#include "screenmanager/UIManager.h"

namespace zephyl::app {

namespace {
// A screen's content is filled in when it is first shown, the frame after it
// opens; the picture waits one more frame for its layout.
constexpr std::uint64_t kFramesToSettle = 2;
}  // namespace

Screenshots::Screenshots(std::string fontFile, std::filesystem::path folder)
    : fontFile_(std::move(fontFile)), folder_(std::move(folder)) {}

// Defined here because own_ needs the complete ScreenRenderer to delete it, and the header only
// declares that class.
Screenshots::~Screenshots() = default;

void Screenshots::Attach(ui::UiSystem& ui) {
    ui_ = &ui;
    // A renderer still held here belongs to the UI attached before and touches it on its way out,
    // so that UI must still exist unless Detach has run.
    own_.reset();
    seen_.clear();
    pending_.clear();
    if (folder_.empty()) return;
    engine::Engine& engine = ui.GetEngine();
    // The stage may outlive this object inside an engine that lives longer.
    engine.AddStage(engine::Engine::Stage::Pump,
                    [this, &engine, alive = std::weak_ptr<char>(alive_)](float) {
                        if (!alive.expired()) LookAtScreens(engine);
                    });
}

void Screenshots::Detach() {
    own_.reset();
    ui_ = nullptr;
    seen_.clear();
    pending_.clear();
}

ScreenRenderer& Screenshots::Renderer() {
    if (shared_) return *shared_;
    if (!ui_) throw render::RenderError("no app to take a picture of");
    if (!own_)
        own_ = std::make_unique<ScreenRenderer>(*ui_, ui_->GetEngine().Services().ScreenSize(),
                                                fontFile_);
    return *own_;
}

void Screenshots::Take(const std::filesystem::path& file) { Renderer().Save(file); }

std::filesystem::path Screenshots::PathFor(const std::filesystem::path& file) const {
    // Without a folder a relative file stays as it is and is taken from the working directory.
    return file.is_relative() ? folder_ / file : file;
}

void Screenshots::LookAtScreens(engine::Engine& engine) {
    if (!UIManager::instance) return;
    std::erase_if(seen_, [](const auto& screen) { return !screen.Alive(); });
    for (UILAYER layer : kAllLayers) {
        engine::Element* container = UIManager::instance->GetCanvasByLayer(layer);
        for (std::size_t i = 0; container && i < container->ChildCount(); ++i) {
            engine::Element* screen = container->Child(i);
            // A screen stays in seen_ while its element lives, so one that is hidden and shown
            // again gets no second picture.
            if (!screen->ActiveSelf() ||
                std::find(seen_.begin(), seen_.end(), screen) != seen_.end())
                continue;
            seen_.emplace_back(screen);
            pending_.push_back({screen, engine.Frame()});
        }
    }
    std::erase_if(pending_, [&](const Opened& opened) {
        engine::Element* screen = opened.screen.Get();
        if (!screen) return true;
        // A screen noted in frame 10 is pictured in frame 12; one destroyed before that was
        // dropped above without using up a number.
        if (engine.Frame() < opened.frame + kFramesToSettle) return false;
        char number[16];
        // Neither Attach nor Detach resets the counter, so numbering goes on after a restart and
        // earlier pictures keep their names.
        std::snprintf(number, sizeof number, "%03d-", ++taken_);
        engine.Contain("screenshot of " + screen->Name(),
                       [&] { Take(folder_ / (number + screen->Name() + ".png")); });
        return true;
    });
}

// The command keeps a reference, so `screenshots` must outlive the registry's use of it.
void AddScreenshotCommand(flow::CommandRegistry& commands, Screenshots& screenshots) {
    commands.AddSection("Screenshots", "");
    commands.AddAction({{"screenshot FILE"},
                        "writes a PNG of the screen at the window's size to FILE (a relative FILE "
                        "goes into the --screenshot-dir folder, when one is given)",
                        "screenshot privacy.png"},
                       [&screenshots](flow::FlowDriver&, const flow::FlowCommand& command) {
                           try {
                               screenshots.Take(screenshots.PathFor(command.args.at(0)));
                               return flow::Outcome::Pass();
                           } catch (const render::RenderError& e) {
                               return flow::Outcome::Fail(e.what());
                           }
                       });
}

}  // namespace zephyl::app
