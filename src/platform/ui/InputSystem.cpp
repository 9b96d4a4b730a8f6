#include "platform/ui/InputSystem.h"

#include <cmath>

#include "platform/engine/Component.h"
#include "platform/engine/Element.h"
#include "platform/engine/Engine.h"
#include "platform/ui/InputField.h"
#include "platform/ui/UiSystem.h"

namespace zephyl::ui {

namespace {

// Walks from the hit element towards the root and returns the first active component of the wanted
// kind. Inactive ones are passed over and the search goes on above them, so a press on a label
// inside a button reaches the button. A null start gives null.
template <class Handler>
engine::Component* FindHandler(engine::Element* from) {
    for (engine::Element* e = from; e; e = e->Parent())
        for (const auto& component : e->Components())
            if (dynamic_cast<Handler*>(component.get()) && component->IsActive())
                return component.get();
    return nullptr;
}

// Calls the handler if its component is still there and active, contained.
template <class Handler, class Call>
void Deliver(const engine::Weak<engine::Component>& target, const char* event, Call&& call) {
    engine::Component* component = target.Get();
    if (!component || !component->IsActive()) return;
    auto* handler = dynamic_cast<Handler*>(component);
    if (!handler) return;
    component->GetEngine().Contain(
        std::string(event) + " on '" + component->GetElement().Name() + "'",
        [&] { call(*handler); });
}

float Distance(engine::Vec2 a, engine::Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The longest pause between the presses of a double click, as desktops default it.
constexpr double kDoubleClickSeconds = 0.5;

}  // namespace

void InputSystem::PointerDown(engine::Vec2 point, int id) {
    queue_.push_back({.kind = Kind::Down, .point = point, .pointerId = id});
}
void InputSystem::PointerMove(engine::Vec2 point, int id) {
    queue_.push_back({.kind = Kind::Move, .point = point, .pointerId = id});
}
void InputSystem::PointerUp(engine::Vec2 point, int id) {
    queue_.push_back({.kind = Kind::Up, .point = point, .pointerId = id});
}
void InputSystem::EnterText(std::string utf8) {
    queue_.push_back({.kind = Kind::Text, .text = std::move(utf8)});
}
void InputSystem::SetComposition(std::string utf8, int cursor) {
    queue_.push_back({.kind = Kind::Composition, .text = std::move(utf8), .cursor = cursor});
}
void InputSystem::PressKey(ui::Key key, bool shift) {
    queue_.push_back({.kind = Kind::Key, .key = key, .shift = shift});
}
void InputSystem::PastePrimarySelection(engine::Vec2 point) {
    queue_.push_back({.kind = Kind::PastePrimary, .point = point});
}
void InputSystem::Post(std::function<void()> action) {
    queue_.push_back({.kind = Kind::Call, .call = std::move(action)});
}

void InputSystem::Dispatch() {
    // Handlers may queue more input; that waits for the next frame.
    dispatching_.swap(queue_);
    queue_.clear();
    for (const Event& event : dispatching_) {
        switch (event.kind) {
            case Kind::Down:
                Down(PointerFor(event.pointerId), event.point);
                break;
            case Kind::Move:
                Move(PointerFor(event.pointerId), event.point);
                break;
            case Kind::Up:
                Up(PointerFor(event.pointerId), event.point);
                break;
            case Kind::Text:
                if (InputField* field = focused_.Get()) field->InsertText(event.text);
                break;
            case Kind::Composition:
                if (InputField* field = focused_.Get())
                    field->SetComposition(event.text, event.cursor);
                break;
            case Kind::Key:
                SendKey(event.key, event.shift);
                break;
            case Kind::PastePrimary:
                PastePrimaryAt(event.point);
                break;
            case Kind::Call:
                event.call();
                break;
        }
    }
    dispatching_.clear();
}

InputSystem::Pointer& InputSystem::PointerFor(int id) {
    // A pointer is created the first time its id is seen and reused from then on.
    for (Pointer& pointer : pointers_)
        if (pointer.id == id) return pointer;
    pointers_.push_back({});
    pointers_.back().id = id;
    return pointers_.back();
}

PointerEvent InputSystem::EventOf(const Pointer& pointer, engine::Vec2 delta) const {
    return {pointer.id, pointer.lastPosition, pointer.pressPosition, delta, pointer.clickCount};
}

int InputSystem::CountClick(engine::Vec2 point) {
    const double now = ui_.GetEngine().Time();
    // Time and distance are measured from the previous press, not the first of the series, and a
    // negative time means there was none yet. Presses on one spot at 1.0, 1.4 and 1.8 seconds
    // count 1, 2 and 3; the next at 2.5 starts again at 1.
    const bool again = lastPressTime_ >= 0 && now - lastPressTime_ <= kDoubleClickSeconds &&
                       Distance(point, lastPressPoint_) < dragThreshold_;
    lastClickCount_ = again ? lastClickCount_ + 1 : 1;
    lastPressTime_ = now;
    lastPressPoint_ = point;
    return lastClickCount_;
}

void InputSystem::Down(Pointer& pointer, engine::Vec2 point) {
    if (pointer.pressed)
        Up(pointer, pointer.lastPosition);  // a lost release: finish that press first
    engine::Element* hit = ui_.Drawing().HitTest(point);
    ui_.Focus().PointerPressed();
    if (InputField* field = focused_.Get()) {
        const engine::Element& fieldElement = field->GetElement();
        if (!hit || (hit != &fieldElement && !hit->IsDescendantOf(fieldElement))) SetFocus(nullptr);
    }
    pointer.pressed = true;
    pointer.dragging = false;
    pointer.clickEligible = true;
    pointer.clickCount = CountClick(point);
    pointer.pressPosition = pointer.lastPosition = point;
    pointer.pressTarget = FindHandler<PressHandler>(hit);
    pointer.clickTarget = FindHandler<ClickHandler>(hit);
    pointer.dragTarget = FindHandler<DragHandler>(hit);
    const PointerEvent event = EventOf(pointer, {});
    Deliver<PressHandler>(pointer.pressTarget, "pointer down",
                          [&](PressHandler& h) { h.OnPointerDown(event); });
}

void InputSystem::Move(Pointer& pointer, engine::Vec2 point) {
    const engine::Vec2 delta = point - pointer.lastPosition;
    // Kept up to date without a press as well. The delta is taken just before, as it needs the old
    // position.
    pointer.lastPosition = point;
    if (!pointer.pressed || delta == engine::Vec2{}) return;
    const PointerEvent event = EventOf(pointer, delta);
    if (!pointer.dragging) {
        engine::Component* component = pointer.dragTarget.Get();
        auto* drag = dynamic_cast<DragHandler*>(component);
        if (!drag) return;
        // Until the threshold is reached the press can still become a click. With a threshold of
        // 10, moves to 6 and then 12 along one axis begin the drag at the second, whose delta is 6
        // and not 12.
        if (drag->UsesDragThreshold() && Distance(point, pointer.pressPosition) < dragThreshold_)
            return;
        pointer.dragging = true;
        pointer.clickEligible = false;
        // The pressed component lets go when someone else takes the drag.
        if (pointer.pressTarget.Get() != component) {
            Deliver<PressHandler>(pointer.pressTarget, "pointer up",
                                  [&](PressHandler& h) { h.OnPointerUp(event); });
            // Forgotten so that Up does not release it a second time. A component that is both
            // press and drag target keeps its press until the real release.
            pointer.pressTarget = nullptr;
        }
        Deliver<DragHandler>(pointer.dragTarget, "begin drag",
                             [&](DragHandler& h) { h.OnBeginDrag(event); });
    }
    Deliver<DragHandler>(pointer.dragTarget, "drag", [&](DragHandler& h) { h.OnDrag(event); });
}

void InputSystem::Up(Pointer& pointer, engine::Vec2 point) {
    if (!pointer.pressed) return;
    // Plays out the last stretch of movement first. It may itself begin a drag and so rule out the
    // click.
    if (point != pointer.lastPosition) Move(pointer, point);
    const PointerEvent event = EventOf(pointer, {});
    Deliver<PressHandler>(pointer.pressTarget, "pointer up",
                          [&](PressHandler& h) { h.OnPointerUp(event); });
    if (pointer.clickEligible && pointer.clickTarget.Get()) {
        // The release point is tested again: a click needs the release to find the same component
        // as the press did, so sliding off a button before letting go cancels it.
        engine::Component* releasedOver = FindHandler<ClickHandler>(ui_.Drawing().HitTest(point));
        if (releasedOver == pointer.clickTarget.Get())
            Deliver<ClickHandler>(pointer.clickTarget, "click",
                                  [&](ClickHandler& h) { h.OnPointerClick(event); });
    }
    if (pointer.dragging)
        Deliver<DragHandler>(pointer.dragTarget, "end drag",
                             [&](DragHandler& h) { h.OnEndDrag(event); });
    const int id = pointer.id;
    // Drops all targets and flags but keeps the id, by which PointerFor finds this entry at the
    // next press.
    pointer = Pointer{};
    pointer.id = id;
}

void InputSystem::SetFocus(InputField* field) {
    InputField* previous = focused_.Get();
    // Pressing the focused field again must not end its editing or send its caret to the end.
    if (previous == field) return;
    // Set before either field is told, because both ask IsFocused while handling the change. The
    // old field finishes before the new one starts.
    focused_ = field;
    if (previous) previous->HandleFocusChange(false);
    if (field) field->HandleFocusChange(true);
}

std::optional<engine::Rect> InputSystem::TextInputArea() const {
    if (InputField* field = focused_.Get()) return field->CaretScreenRect();
    return std::nullopt;
}

void InputSystem::SendKey(ui::Key key, bool shift) {
    if (key == Key::Tab) return ui_.Focus().Move(shift ? -1 : 1);
    if (InputField* field = focused_.Get()) return field->PressKey(key, shift);
    ui_.Focus().PressKey(key);
}

void InputSystem::PastePrimaryAt(engine::Vec2 point) {
    engine::Component* found = FindHandler<InputField>(ui_.Drawing().HitTest(point));
    auto* field = dynamic_cast<InputField*>(found);
    // Over no field, or one that is not interactable, nothing happens and the present focus stays.
    if (!field || !field->IsInteractable()) return;
    field->GetEngine().Contain("paste on '" + field->GetElement().Name() + "'",
                               [&] { field->PastePrimarySelectionAt(point); });
}

}  // namespace zephyl::ui
