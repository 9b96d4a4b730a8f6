/*
 * Keeps the view tree and resolves rects within it. A parent owns its children, and a subtree
 * joins an engine through AttachTo, which registers its components before their hooks run.
 * Activity is cached per element and changes in two passes, first the flags and then the
 * components. Rect setters and tree changes end in MarkChanged, which raises the revision and
 * tells the engine. Destruction is handed to the engine, which runs the last hooks.
 */
#include "platform/engine/Element.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"

namespace zephyl::engine {

Element::Element(std::string name) : name_(std::move(name)) {}

Element::~Element() {
    // Children first: they are the deeper part of the tree, and a child's
    // component may still look at this element's components while it goes.
    children_.clear();
    components_.clear();
}

void Element::SetActive(bool active) {
    if (active_ == active) return;
    const bool wasActive = ActiveInHierarchy();
    active_ = active;
    PropagateActivity(wasActive);
    MarkChanged();
}

void Element::PropagateActivity(bool wasActive) {
    // Every element below knows its activity before the first component hears of it, as each
    // would find it when it asks.
    RefreshActiveInHierarchy();
    NotifyActivity(wasActive);
}

// The parent's cached flag already stands for all its ancestors, so one look upwards is enough. If
// nothing changes here, nothing below can change either, and a child that is itself switched off
// is inactive under any parent.
void Element::RefreshActiveInHierarchy() {
    const bool active = active_ && (!parent_ || parent_->activeInHierarchy_);
    if (active == activeInHierarchy_) return;
    activeInHierarchy_ = active;
    for (auto& child : children_)
        if (child->active_) child->RefreshActiveInHierarchy();
}

// wasActive is the state before the change. If a hook has meanwhile switched the element back, the
// flag equals it again and the walk stops, as the nested change has told the components itself.
void Element::NotifyActivity(bool wasActive) {
    if (activeInHierarchy_ == wasActive) return;
    for (auto& component : components_) component->UpdateActivity();
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (children_[i]->active_) children_[i]->NotifyActivity(wasActive);
}

std::size_t Element::SiblingIndex() const {
    if (!parent_) return 0;
    const auto& siblings = parent_->children_;
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return i;
    return 0;
}

Element& Element::CreateChild(std::string name) {
    return AdoptChild(std::make_unique<Element>(std::move(name)));
}

Element& Element::AdoptChild(std::unique_ptr<Element> child) {
    if (!child) throw std::invalid_argument("AdoptChild: no element");
    if (child->parent_)
        throw std::logic_error("AdoptChild: element '" + child->name_ + "' already has a parent");
    if (child->engine_ && child->engine_ != engine_)
        throw std::logic_error("AdoptChild: element '" + child->name_ +
                               "' belongs to another engine");
    Element& ref = *child;
    child->AttachTo(*this, std::move(child));
    return ref;
}

void Element::AttachTo(Element& parent, std::unique_ptr<Element> self) {
    const bool wasActive = ActiveInHierarchy();
    parent_ = &parent;
    parent.children_.push_back(std::move(self));
    if (parent.engine_ && !engine_) {
        EnterEngine(*parent.engine_);
        // Entering the engine creates the subtree's components, whatever the
        // activity was before: a detached tree never ran any hook.
        PropagateActivity(false);
    } else {
        PropagateActivity(wasActive);
    }
    MarkChanged();
}

void Element::EnterEngine(Engine& engine) {
    engine_ = &engine;
    // Registered from the top down, which is also the order the engine's passes follow. No hook
    // runs until the whole subtree is registered.
    for (auto& component : components_) engine.Register(*component);
    for (auto& child : children_) child->EnterEngine(engine);
}

std::unique_ptr<Element> Element::DetachFromParent() {
    if (!parent_) return nullptr;
    auto& siblings = parent_->children_;
    // Searched from the end: what goes is most often the last (a list emptied from its end).
    const auto found = std::find_if(siblings.rbegin(), siblings.rend(),
                                    [this](const auto& c) { return c.get() == this; });
    // base() of a reverse iterator lies one past its element: for B in [A, B, C] it points to C,
    // and prev steps back to B.
    const auto it = std::prev(found.base());
    std::unique_ptr<Element> self = std::move(*it);
    siblings.erase(it);
    parent_->MarkChanged();
    parent_ = nullptr;
    // Without a parent the element's own flag decides, so one that stood under an inactive parent
    // turns active here with no hook called. A caller that needs the old activity must read it
    // before.
    RefreshActiveInHierarchy();
    return self;
}

void Element::SetParent(Element& newParent) {
    if (&newParent == parent_) {
        SetAsLastSibling();
        return;
    }
    if (&newParent == this || newParent.IsDescendantOf(*this))
        throw std::invalid_argument("SetParent: '" + name_ + "' cannot move below itself");
    if (!parent_)
        throw std::logic_error("SetParent: '" + name_ + "' is not in a tree; use AdoptChild");
    if (newParent.engine_ != engine_)
        throw std::logic_error("SetParent: '" + name_ + "' cannot move to another engine");
    // Read before the detach, which can change the flag. When an element that is itself switched
    // on moves from an inactive parent to an active one, the detach already turns the flag true,
    // and only the comparison with this false lets its components hear of it.
    const bool wasActive = ActiveInHierarchy();
    std::unique_ptr<Element> self = DetachFromParent();
    parent_ = &newParent;
    newParent.children_.push_back(std::move(self));
    PropagateActivity(wasActive);
    MarkChanged();
}

void Element::SetAsFirstSibling() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    auto it = siblings.begin() + static_cast<std::ptrdiff_t>(SiblingIndex());
    // Brings this element to the front while the others keep their order: C in [A, B, C, D] gives
    // [C, A, B, D].
    std::rotate(siblings.begin(), it, it + 1);
    MarkChanged();
}

void Element::SetAsLastSibling() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    auto it = siblings.begin() + static_cast<std::ptrdiff_t>(SiblingIndex());
    std::rotate(it, it + 1, siblings.end());
    MarkChanged();
}

Element* Element::FindChild(std::string_view name) const {
    for (const auto& child : children_)
        if (child->name_ == name) return child.get();
    return nullptr;
}

Element* Element::FindDescendant(std::string_view name) const {
    for (const auto& child : children_) {
        if (child->name_ == name) return child.get();
        if (Element* found = child->FindDescendant(name)) return found;
    }
    return nullptr;
}

// Follows the first child that matches each name and does not try a later namesake when the rest
// of the path fails. "a/" ends at a, as the empty rest stops the loop, while "/a" first looks for
// a child with an empty name.
Element* Element::FindPath(std::string_view path) const {
    const Element* current = this;
    while (!path.empty() && current) {
        const std::size_t slash = path.find('/');
        const std::string_view segment = path.substr(0, slash);
        current = current->FindChild(segment);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Element*>(current);
}

std::string Element::PathFrom(const Element& ancestor) const {
    std::string path;
    for (const Element* e = this; e && e != &ancestor; e = e->parent_)
        path = path.empty() ? e->name_ : e->name_ + "/" + path;
    return path;
}

bool Element::IsDescendantOf(const Element& ancestor) const {
    for (const Element* e = parent_; e; e = e->parent_)
        if (e == &ancestor) return true;
    return false;
}

void Element::Destroy() {
    if (destroyPending_) return;
    destroyPending_ = true;
    if (engine_) engine_->QueueDestroy(*this);
}

void Element::DestroyChildrenOverFrames() {
    if (!engine_) {
        for (auto& child : children_) child->Destroy();
        return;
    }
    // Disabled while still in the tree, where their hooks expect to be.
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->SetActive(false);
    std::vector<std::unique_ptr<Element>> doomed = std::move(children_);
    children_.clear();
    for (auto& child : doomed) {
        // This element may be gone before the child's slice comes, so the child must not keep
        // pointing to it. With the mark set a later Destroy does nothing, and a child queued
        // earlier is passed over by DestroyPending because it has no parent.
        child->parent_ = nullptr;
        child->destroyPending_ = true;
    }
    MarkChanged();
    engine_->DestroyOverFrames(std::move(doomed));
}

void Element::Attach(std::unique_ptr<Component> component) {
    if (!component) throw std::invalid_argument("AddComponent: no component");
    Component& ref = *component;
    ref.element_ = this;
    components_.push_back(std::move(component));
    if (engine_) {
        // Registered first, as NoteEnabled finds the component by its index in the engine's list.
        // OnCreate and OnEnable can therefore run before AddComponent returns.
        engine_->Register(ref);
        ref.UpdateActivity();
    }
    MarkChanged();
}

void Element::MarkChanged() {
    ++revision_;
    if (engine_) engine_->MarkChanged();
}

void Element::SetRect(const RectTransform& rect) {
    // An equal rect leaves the revision alone, so setting the same value every frame does not make
    // caches recompute.
    if (rect_ == rect) return;
    rect_ = rect;
    MarkChanged();
}

void Element::SetAnchors(Vec2 min, Vec2 max) {
    EditRect([&](RectTransform& r) {
        r.anchorMin = min;
        r.anchorMax = max;
    });
}

void Element::SetAnchoredPosition(Vec2 position) {
    EditRect([&](RectTransform& r) { r.anchoredPosition = position; });
}

void Element::SetSizeDelta(Vec2 size) {
    EditRect([&](RectTransform& r) { r.sizeDelta = size; });
}

void Element::SetPivot(Vec2 pivot) {
    EditRect([&](RectTransform& r) { r.pivot = pivot; });
}

void Element::SetRotation(float degrees) {
    EditRect([&](RectTransform& r) { r.rotation = degrees; });
}

void Element::SetLocalEulerAngles(Vec3 degrees) {
    EditRect([&](RectTransform& r) {
        r.turn = {degrees.x, degrees.y};
        r.rotation = degrees.z;
    });
}

void Element::SetScale(Vec2 scale) {
    EditRect([&](RectTransform& r) { r.scale = scale; });
}

// The corners counted from the lower and the upper anchor: position (10, 20), size (100, 50) and
// pivot (0.5, 0.5) give (-40, -5) here and (60, 45) from OffsetMax.
Vec2 Element::OffsetMin() const { return rect_.anchoredPosition - rect_.sizeDelta * rect_.pivot; }

Vec2 Element::OffsetMax() const {
    return rect_.anchoredPosition + rect_.sizeDelta * (Vec2{1, 1} - rect_.pivot);
}

void Element::SetOffsets(Vec2 offsetMin, Vec2 offsetMax) {
    EditRect([&](RectTransform& r) {
        // The size comes first, as the position is built from it: offsets -40 and 60 in x give a
        // size of 100 and, with pivot 0.5, a position of -40 + 50 = 10.
        r.sizeDelta = offsetMax - offsetMin;
        r.anchoredPosition = offsetMin + r.sizeDelta * r.pivot;
    });
}

namespace {
engine::Rect ParentRectOf(const Element* parent) {
    return parent ? parent->LocalRect() : engine::Rect{};
}

Vec2 AnchorReference(const RectTransform& r, const engine::Rect& parentRect) {
    // The point that anchoredPosition counts from lies the pivot's share of the way between the
    // anchors. With anchors 0 and 1 in x, pivot 0.25 and a parent that starts at -100 and is 200
    // wide, it is -100 + 200 * 0.25 = -50.
    const Vec2 anchor = r.anchorMin + (r.anchorMax - r.anchorMin) * r.pivot;
    return parentRect.Min() + parentRect.Size() * anchor;
}
}  // namespace

engine::Rect Element::LocalRect() const {
    // Each call climbs to the root through the parents' LocalRect; nothing is cached. Anchors 0
    // and 1 in a parent 200 wide with a sizeDelta of -20 make a width of 180. Scale and rotation
    // do not enter.
    const Vec2 parentSize = ParentRectOf(parent_).Size();
    const Vec2 size = parentSize * (rect_.anchorMax - rect_.anchorMin) + rect_.sizeDelta;
    return {-rect_.pivot.x * size.x, -rect_.pivot.y * size.y, size.x, size.y};
}

Vec2 Element::LocalPosition() const {
    return AnchorReference(rect_, ParentRectOf(parent_)) + rect_.anchoredPosition;
}

void Element::SetLocalPosition(Vec2 position) {
    // The inverse of LocalPosition for the parent's present rect: with the reference point at -50,
    // position 30 is stored as 80.
    SetAnchoredPosition(position - AnchorReference(rect_, ParentRectOf(parent_)));
}

Vec3 Element::LocalPosition3() const {
    const Vec2 p = LocalPosition();
    return {p.x, p.y, rect_.depth};
}

void Element::SetLocalPosition3(Vec3 position) {
    // Worked out beforehand so that position and depth go in as one edit and raise the revision at
    // most once.
    const Vec2 anchored =
        Vec2{position.x, position.y} - AnchorReference(rect_, ParentRectOf(parent_));
    EditRect([&](RectTransform& r) {
        r.anchoredPosition = anchored;
        r.depth = position.z;
    });
}

}  // namespace zephyl::engine
