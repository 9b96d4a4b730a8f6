/*
 * Flattens the active UI tree into a back-to-front list and answers hit tests by walking that list
 * from its end. Build collects the canvases that start a group, sorts them and lets Visit descend
 * from each one, carrying the transform and clip down. ClipOf finds the same clip by climbing from
 * a single element, so its stopping rule must agree with where Build starts a group.
 */
#include "platform/ui/DrawOrder.h"

#include <algorithm>

#include "platform/engine/Element.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Transforms.h"
#include "platform/ui/TreeOrder.h"

namespace zephyl::ui {

namespace {

// A canvas that is drawn as a group of its own rather than as part of the canvas above.
bool StartsGroup(const Canvas& canvas) { return canvas.OverrideSorting() || canvas.IsRootCanvas(); }

}  // namespace

void DrawOrder::AddClip(const engine::Component& owner, engine::Element& element) {
    // An owner has at most one clip, so adding again moves it to the new element.
    RemoveClip(owner);
    clips_.push_back({&owner, &element});
}

void DrawOrder::RemoveClip(const engine::Component& owner) {
    std::erase_if(clips_, [&](const Clip& clip) { return clip.owner == &owner; });
}

bool DrawOrder::IsClipping(const engine::Element& element) const {
    return std::any_of(clips_.begin(), clips_.end(),
                       [&](const Clip& clip) { return clip.element.Get() == &element; });
}

std::optional<engine::Rect> DrawOrder::ClipOf(const engine::Element& element) const {
    std::optional<engine::Rect> clip;
    for (const engine::Element* e = &element; e; e = e->Parent()) {
        // The element's own rect counts too, as it does in Visit.
        if (IsClipping(*e)) clip = clip ? Intersect(*clip, WorldBounds(*e)) : WorldBounds(*e);
        // A group is drawn from its canvas down with nothing clipped: see Build.
        if (const Canvas* canvas = e->GetComponent<Canvas>(); canvas && StartsGroup(*canvas)) break;
    }
    return clip;
}

const std::vector<DrawOrder::Entry>& DrawOrder::Build() {
    // The loop below dereferences every slot, so the cleared ones must go first.
    canvases_.Compact();
    groups_.clear();
    for (Canvas* canvas : canvases_.Items())
        if (canvas->IsActive() && StartsGroup(*canvas)) groups_.push_back(canvas);
    // Orders 0, 5, 0 give the two zeros in tree order, then 5.
    std::stable_sort(groups_.begin(), groups_.end(), [](const Canvas* a, const Canvas* b) {
        if (a->SortingOrder() != b->SortingOrder()) return a->SortingOrder() < b->SortingOrder();
        return TreeOrderLess(a->GetElement(), b->GetElement());
    });
    entries_.clear();
    // A group starts unclipped, so a nested canvas with its own sorting escapes the clips above
    // it.
    for (Canvas* canvas : groups_)
        Visit(canvas->GetElement(), WorldTransform(canvas->GetElement()), {}, false);
    return entries_;
}

void DrawOrder::Visit(engine::Element& element, const Affine2D& world, engine::Rect clip,
                      bool clipped) {
    Graphic* graphic = nullptr;
    for (const auto& component : element.Components()) {
        if (auto* g = dynamic_cast<Graphic*>(component.get())) {
            graphic = g;
            break;
        }
    }
    if (IsClipping(element)) {
        // The clip is the upright screen box around the rect, so a rotated element clips to more
        // than its own shape.
        const engine::Rect own = BoundsOf(CornersOf(element.LocalRect(), world));
        clip = clipped ? Intersect(clip, own) : own;
        clipped = true;
    }
    // Added before its children, which puts the parent behind them. Elements without a graphic get
    // an entry too.
    entries_.push_back({&element, graphic, world, clip, clipped});
    for (std::size_t i = 0; i < element.ChildCount(); ++i) {
        engine::Element& child = *element.Child(i);
        if (!child.ActiveSelf()) continue;
        // A nested canvas with its own sorting is visited as its own group.
        if (const Canvas* canvas = child.GetComponent<Canvas>();
            canvas && canvas->OverrideSorting())
            continue;
        Visit(child, world * LocalTransform(child), clip, clipped);
    }
}

// This rebuilds the list, so a reference kept from an earlier Build now sees the new entries.
engine::Element* DrawOrder::HitTest(Vec2 point) { return FrontTarget(Build(), point); }

engine::Element* DrawOrder::FrontTarget(const std::vector<Entry>& entries, Vec2 point) {
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        if (!it->graphic || !it->graphic->IsRaycastTarget() || !it->graphic->IsActive()) continue;
        if (it->clipped && !it->clip.Contains(point)) continue;
        // Testing in the element's own space keeps hits exact under rotation. A transform without
        // an inverse takes no hits.
        const std::optional<Affine2D> toLocal = it->world.Inverse();
        if (toLocal && it->element->LocalRect().Contains(toLocal->Apply(point))) return it->element;
    }
    return nullptr;
}

}  // namespace zephyl::ui
