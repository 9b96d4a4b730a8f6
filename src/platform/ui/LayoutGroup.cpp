/*
 * Decides when a container must place its children again and runs the passes that do it. Changed
 * settings raise a dirty flag, while changes to the element or its children show up as a different
 * hash from the one stored after the last rebuild. While enabled, a group is registered with the
 * layout system, which polls it. A rebuild measures first and places second, and subclasses fill
 * in those passes using the gathered children and the two placement helpers here.
 */
#include "platform/ui/LayoutGroup.h"

#include <bit>

#include "platform/engine/Element.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PropertyIO.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/EnumField.h"
#include "platform/ui/UiSystem.h"

namespace zephyl::ui {

namespace {
void Mix(std::uint64_t& hash, std::uint64_t value) {
    hash ^= value + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2);
}
// Hashes the bit pattern, not the converted number, so that 10.25 and 10.75 count as different
// inputs.
void Mix(std::uint64_t& hash, float value) {
    Mix(hash, static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(value)));
}
}  // namespace

void LayoutGroup::SetPadding(Edges padding) {
    if (padding_ == padding) return;
    padding_ = padding;
    SetDirty();
}

void LayoutGroup::SetChildAlignment(Alignment alignment) {
    if (childAlignment_ == alignment) return;
    childAlignment_ = alignment;
    SetDirty();
}

// Each step mixes the value into the hash so far, so swapping two siblings changes the result as
// well as adding or removing one.
std::uint64_t LayoutGroup::Signature() const {
    const engine::Element& element = GetElement();
    std::uint64_t hash = element.Revision();
    const engine::Rect rect = element.LocalRect();
    for (float v : {rect.x, rect.y, rect.width, rect.height}) Mix(hash, v);
    Mix(hash, static_cast<std::uint64_t>(element.ChildCount()));
    for (std::size_t i = 0; i < element.ChildCount(); ++i) {
        const engine::Element& child = *element.Child(i);
        Mix(hash, reinterpret_cast<std::uintptr_t>(&child));
        Mix(hash, child.Revision());
        Mix(hash, static_cast<std::uint64_t>(child.ActiveSelf()));
    }
    return hash;
}

bool LayoutGroup::RebuildIfChanged() {
    // An inactive group leaves its dirty flag alone, so a setting changed meanwhile still forces a
    // rebuild once it is active.
    if (!IsActive()) return false;
    const std::uint64_t signature = Signature();
    if (!dirty_ && signature == signature_) return false;
    Rebuild();
    return true;
}

void LayoutGroup::Rebuild() {
    engine::Engine* engine = GetElement().GetEngine();
    auto run = [&](auto pass) {
        if (engine) {
            engine->Contain(*this, "layout", [&] { (this->*pass)(); });
        } else {
            (this->*pass)();
        }
    };
    run(&LayoutGroup::CalculateLayoutInputHorizontal);
    run(&LayoutGroup::CalculateLayoutInputVertical);
    // The fitter needs both preferred lengths, so it runs after the two measuring passes. It must
    // run before placing, because the placing passes read the element's rect.
    if (auto* fitter = GetElement().GetComponent<ContentSizeFitter>(); fitter && fitter->IsActive())
        fitter->Fit(preferredSize_);
    run(&LayoutGroup::SetLayoutHorizontal);
    run(&LayoutGroup::SetLayoutVertical);
    dirty_ = false;
    // Taken after placing, since the passes and the fitter write rects themselves. An earlier hash
    // would make the group see its own work as a change in the next round.
    signature_ = Signature();
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
    rectChildren_.clear();
    const engine::Element& element = GetElement();
    for (std::size_t i = 0; i < element.ChildCount(); ++i) {
        engine::Element* child = element.Child(i);
        if (child->ActiveSelf() && !child->DestroyPending()) rectChildren_.emplace_back(child);
    }
}

void LayoutGroup::SetPreferredSize(int axis, float size) {
    if (axis == 0) {
        preferredSize_.x = size;
    } else {
        preferredSize_.y = size;
    }
}

void LayoutGroup::SetChildAlongAxis(engine::Element& child, int axis, float position,
                                    float size) const {
    engine::RectTransform rect = child.Rect();
    if (axis == 0) {
        rect.anchorMin.x = rect.anchorMax.x = 0;
        rect.sizeDelta.x = size;
        // Anchored positions refer to the pivot: position 10, size 40 and pivot 0.5 give 30.
        rect.anchoredPosition.x = position + size * rect.pivot.x;
    } else {
        rect.anchorMin.y = rect.anchorMax.y = 1;
        rect.sizeDelta.y = size;
        // The y axis points up while positions count down from the top, hence the signs: position
        // 10, size 40 and pivot 0.5 give -10 - 20 = -30.
        rect.anchoredPosition.y = -position - size * (1 - rect.pivot.y);
    }
    child.SetRect(rect);
}

void LayoutGroup::Describe(engine::PropertyIO& io) {
    io.Field("paddingLeft", padding_.left);
    io.Field("paddingRight", padding_.right);
    io.Field("paddingTop", padding_.top);
    io.Field("paddingBottom", padding_.bottom);
    EnumField(io, "childAlignment", childAlignment_, kAlignmentNames);
    // The io may assign fields directly, past the setters that would have marked the change.
    dirty_ = true;
}

void LayoutGroup::OnEnable() {
    UiSystem::Of(*this).Layout().Groups().Add(this);
    SetDirty();
}

void LayoutGroup::OnDisable() { UiSystem::Of(*this).Layout().Groups().Remove(this); }

}  // namespace zephyl::ui
