#pragma once

#include <memory>

#include "platform/ui/ComponentList.h"
#include "platform/ui/DrawOrder.h"
#include "platform/ui/InputSystem.h"
#include "platform/ui/KeyboardFocus.h"
#include "platform/ui/LayoutSystem.h"
#include "platform/ui/PictureBudget.h"
#include "platform/ui/PointerHover.h"
#include "platform/ui/Sprite.h"

namespace zephyl::engine {
class Component;
class Engine;
class ViewLoader;
}  // namespace zephyl::engine

namespace zephyl::ui {

class Graphic;
class TextShaper;
class WebEngine;
class WebPictureSource;

// The UI toolkit's per-engine state: the registries its stages walk, input
// dispatch, drawing order, and what the toolkit needs from outside (a view
// loader for list items, a text shaper for glyphs, the sprites by name), and the one budget of
// the pictures it decodes at run time.
//
// It plugs itself into the frame loop when first used: input events are
// dispatched in the Input stage, canvases and layout groups are updated in the
// Layout stage, graphics whose mesh is out of date are rebuilt (mesh
// effects included) in the Mesh stage, and the accessibility tree is brought up
// to date in the Draw stage (frames where something changed).
class UiSystem {
public:
    explicit UiSystem(engine::Engine& engine);
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    static UiSystem& Of(engine::Engine& engine);
    // Throws std::logic_error for a component that is not in a view tree.
    static UiSystem& Of(const engine::Component& component);

    engine::Engine& GetEngine() const { return engine_; }
    InputSystem& Input() { return input_; }
    PointerHover& Hover() { return hover_; }
    // The keyboard's focus and the accessibility tree it moves on.
    KeyboardFocus& Focus() { return focus_; }
    DrawOrder& Drawing() { return drawing_; }
    LayoutSystem& Layout() { return layout_; }
    SpriteLibrary& Sprites() { return sprites_; }
    ComponentList<Graphic>& Graphics() { return graphics_; }
    // What every picture decoded at run time shares (downloaded images, web views' pictures).
    PictureBudget& Pictures() { return pictures_; }

    // Cloning list items needs the loader of the app's stored views.
    void SetViewLoader(engine::ViewLoader* loader) { views_ = loader; }
    // Throws std::logic_error when no loader was given.
    engine::ViewLoader& Views() const;

    // Glyphs come from the font library of the renderer; without a shaper a
    // text has an empty mesh (headless runs draw nothing).
    void SetTextShaper(TextShaper* shaper);
    TextShaper* Shaper() const { return shaper_; }

    // Web views parse and lay out their documents with the desktop's HTML engine; without one
    // they stay blank. The engine must outlive the views' parsing (documents stand alone).
    void SetWebEngine(WebEngine* engine) { webEngine_ = engine; }
    WebEngine* GetWebEngine() const { return webEngine_; }
    // Where web views get the pictures their documents name by address; none: placeholders.
    void SetWebPictures(WebPictureSource* pictures) { webPictures_ = pictures; }
    WebPictureSource* GetWebPictures() const { return webPictures_; }

    // Rebuilds every graphic whose mesh is out of date (the Mesh stage).
    void RebuildMeshes();

private:
    engine::Engine& engine_;
    ComponentList<Graphic> graphics_;
    DrawOrder drawing_;
    LayoutSystem layout_;
    InputSystem input_;
    PointerHover hover_{*this};
    KeyboardFocus focus_{*this};
    SpriteLibrary sprites_;
    PictureBudget pictures_;
    engine::ViewLoader* views_ = nullptr;
    TextShaper* shaper_ = nullptr;
    WebEngine* webEngine_ = nullptr;
    WebPictureSource* webPictures_ = nullptr;
};

}  // namespace zephyl::ui
