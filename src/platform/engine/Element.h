#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Weak.h"

namespace zephyl::engine {

class Engine;

// The rect transform of an element, in the form the stored views use:
// anchors as fractions of the parent's rect, a position of the pivot relative
// to the anchors, and a size added to the anchors' span.
struct RectTransform {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 anchoredPosition{};
    Vec2 sizeDelta{100, 100};
    Vec2 pivot{0.5f, 0.5f};
    float rotation = 0;  // degrees about the pivot, counter-clockwise
    Vec2 scale{1, 1};
    // The third dimension, which the UI draws orthographically: a depth (only read by what asks
    // for it) and turns in degrees about the x and the y axis, applied after `rotation` as the
    // Euler angles (turn.x, turn.y, rotation). A turn about y narrows the element by its cosine.
    float depth = 0;
    Vec2 turn{};

    friend bool operator==(const RectTransform&, const RectTransform&) = default;
};

// A node of the view tree. The parent owns its children; everything else that
// points at an element holds a Weak<Element>.
class Element final : public Lifetime {
public:
    explicit Element(std::string name);
    ~Element();

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    bool ActiveSelf() const { return active_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Element* Parent() const { return parent_; }
    Engine* GetEngine() const { return engine_; }
    std::size_t ChildCount() const { return children_.size(); }
    Element* Child(std::size_t index) const { return children_.at(index).get(); }
    std::size_t SiblingIndex() const;
    Element& CreateChild(std::string name);
    // Takes a detached subtree (never attached, or built by the view loader)
    // and makes it the last child.
    Element& AdoptChild(std::unique_ptr<Element> child);
    void SetParent(Element& newParent);  // becomes the new parent's last child
    void SetAsFirstSibling();
    void SetAsLastSibling();
    Element* FindChild(std::string_view name) const;
    Element* FindDescendant(std::string_view name) const;  // depth-first, this excluded
    // A '/'-separated path of child names below this element; "" is this one.
    Element* FindPath(std::string_view path) const;
    // The names from below `ancestor` down to this element, '/'-separated.
    std::string PathFrom(const Element& ancestor) const;
    bool IsDescendantOf(const Element& ancestor) const;

    // Destruction waits for the end of the frame; until then the element stays
    // where it is. Destroying twice is harmless.
    void Destroy();
    bool DestroyPending() const { return destroyPending_; }
    // Destroys every child as Destroy does, except that they leave the tree at once (inactive,
    // their OnDisable called now) and the engine destroys them a slice a frame after this one:
    // a list of thousands emptied without a frame that stands still.
    void DestroyChildrenOverFrames();

    // An element a component makes for itself at run time (an input field's caret) is left out
    // when the tree is described, so a clone or a saved view does not carry it twice: its maker
    // makes it anew.
    bool IsTransient() const { return transient_; }
    void SetTransient(bool transient) { transient_ = transient; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
        return nullptr;
    }
    void AddComponent(std::unique_ptr<Component> component) { Attach(std::move(component)); }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    const RectTransform& Rect() const { return rect_; }
    void SetRect(const RectTransform& rect);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetAnchoredPosition(Vec2 position);
    void SetSizeDelta(Vec2 size);
    void SetPivot(Vec2 pivot);
    void SetRotation(float degrees);
    // The Euler angles (about x, y and z) in degrees; z is the rotation in the screen's plane.
    Vec3 LocalEulerAngles() const { return {rect_.turn.x, rect_.turn.y, rect_.rotation}; }
    void SetLocalEulerAngles(Vec3 degrees);
    void SetScale(Vec2 scale);
    Vec2 OffsetMin() const;
    Vec2 OffsetMax() const;
    void SetOffsets(Vec2 offsetMin, Vec2 offsetMax);
    // The rect in the element's own space (origin at its pivot), resolved
    // against the parent's rect.
    engine::Rect LocalRect() const;
    // The pivot's position in the parent's space (origin at the parent's pivot).
    Vec2 LocalPosition() const;
    void SetLocalPosition(Vec2 position);
    // The same with the depth.
    Vec3 LocalPosition3() const;
    void SetLocalPosition3(Vec3 position);

    // Bumped whenever this element's rect or tree position changes; layout and
    // drawing caches compare it to know when to recompute.
    std::uint64_t Revision() const { return revision_; }
    // Something about this element that is drawn changed (components call it
    // for their own visual state).
    void MarkChanged();

private:
    friend class Engine;

    template <class Edit>
    void EditRect(Edit&& edit) {
        RectTransform r = rect_;
        edit(r);
        SetRect(r);
    }
    void Attach(std::unique_ptr<Component> component);
    void AttachTo(Element& parent, std::unique_ptr<Element> self);
    std::unique_ptr<Element> DetachFromParent();
    void EnterEngine(Engine& engine);
    // After this element's activity or parent changed: every element below takes its new
    // activity, then the components of those whose activity is no longer `wasActive` hear of it.
    void PropagateActivity(bool wasActive);
    void RefreshActiveInHierarchy();
    void NotifyActivity(bool wasActive);

    std::string name_;
    bool active_ = true;
    // Kept for every element as activity and parents change, as the engine asks it of every
    // component several times a frame: its own and every ancestor's active_.
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
    bool transient_ = false;
    Element* parent_ = nullptr;
    Engine* engine_ = nullptr;
    std::vector<std::unique_ptr<Element>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    RectTransform rect_;
    std::uint64_t revision_ = 0;
};

}  // namespace zephyl::engine
