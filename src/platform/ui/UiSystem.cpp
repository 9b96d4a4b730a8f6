/*
 * Hooks the toolkit's input, layout, mesh and focus work into the engine's frame stages. Swapping
 * the text shaper only marks graphics dirty; RebuildMeshes later does the rebuilding.
 */
#include "platform/ui/UiSystem.h"

#include <stdexcept>

#include "platform/engine/Engine.h"
#include "platform/ui/Graphic.h"

namespace zephyl::ui {

UiSystem::UiSystem(engine::Engine& engine) : engine_(engine), input_(*this) {
    using Stage = engine::Engine::Stage;
    // The stage callbacks hold `this`, so this object must outlive any frame that runs them.
    engine.AddStage(Stage::Input, [this](float) { input_.Dispatch(); });
    engine.AddStage(Stage::Layout, [this](float) { layout_.Update(); });
    engine.AddStage(Stage::Mesh, [this](float) { RebuildMeshes(); });
    engine.AddStage(Stage::Draw, [this](float) { focus_.EndFrame(); });
}

UiSystem& UiSystem::Of(engine::Engine& engine) { return engine.Extension<UiSystem>(); }

UiSystem& UiSystem::Of(const engine::Component& component) { return Of(component.GetEngine()); }

engine::ViewLoader& UiSystem::Views() const {
    if (!views_) throw std::logic_error("the UI has no view loader to copy list items with");
    return *views_;
}

void UiSystem::SetTextShaper(TextShaper* shaper) {
    if (shaper_ == shaper) return;
    shaper_ = shaper;
    // Glyph quads carry texture coordinates into the old shaper's atlas, so meshes built with it
    // cannot be kept.
    for (Graphic* graphic : graphics_.Items())
        if (graphic) graphic->SetVerticesDirty();
}

void UiSystem::RebuildMeshes() {
    graphics_.Compact();
    // Goes by index and reads the size afresh each step, so no iterator is held across a rebuild.
    for (std::size_t i = 0; i < graphics_.Size(); ++i)
        if (Graphic* graphic = graphics_.At(i)) graphic->RebuildMeshIfNeeded();
}

}  // namespace zephyl::ui
