#pragma once

#include <optional>
#include <vector>

#include "platform/engine/Geometry.h"
#include "platform/engine/Weak.h"
#include "platform/ui/Affine2D.h"
#include "platform/ui/ComponentList.h"

namespace zephyl::engine {
class Component;
class Element;
}  // namespace zephyl::engine

namespace zephyl::ui {

class Canvas;
class Graphic;

// The order in which the UI is drawn, which is also the order taps look at
// from the other end. Canvases come in ascending sorting order (ties in tree
// order); inside a canvas an element comes before its children and children
// in sibling order, so the last sibling is in front. Only active elements
// take part. Clipping elements (a RectMask, a scroll view's viewport) limit
// everything below them to their rect.
class DrawOrder {
public:
    struct Entry {
        engine::Element* element;
        Graphic* graphic;   // the element's graphic, or nullptr
        Affine2D world;     // own space → screen
        engine::Rect clip;  // screen rect the element is limited to
        bool clipped;       // whether `clip` applies
    };

    ComponentList<Canvas>& Canvases() { return canvases_; }

    // `owner` clips everything below `element` until it is removed.
    void AddClip(const engine::Component& owner, engine::Element& element);
    void RemoveClip(const engine::Component& owner);
    bool IsClipping(const engine::Element& element) const;
    // The screen rect an element's drawing is limited to (the overlap of every clipping element's
    // rect from the element up to the canvas whose group it is drawn in); none when nothing clips.
    std::optional<engine::Rect> ClipOf(const engine::Element& element) const;

    // Every drawn element, back to front. The list is rebuilt on each call
    // into storage that is kept, so it is valid until the next call.
    const std::vector<Entry>& Build();

    // The front-most active raycast-target graphic's element under a screen
    // point, within its clip; nullptr when nothing takes it.
    engine::Element* HitTest(Vec2 screenPoint);
    // The same over a list Build answered, for many points on one unchanged tree.
    static engine::Element* FrontTarget(const std::vector<Entry>& entries, Vec2 screenPoint);

private:
    struct Clip {
        const engine::Component* owner;
        engine::Weak<engine::Element> element;
    };

    void Visit(engine::Element& element, const Affine2D& world, engine::Rect clip, bool clipped);

    ComponentList<Canvas> canvases_;
    std::vector<Clip> clips_;
    std::vector<Canvas*> groups_;
    std::vector<Entry> entries_;
};

}  // namespace zephyl::ui
