#pragma once

#include <string>
#include <vector>

#include "platform/engine/Geometry.h"
#include "platform/engine/Weak.h"
#include "platform/ui/PointerEvents.h"

namespace zephyl::engine {
class Component;
class Element;
}  // namespace zephyl::engine

namespace zephyl::ui {

class InputField;
class UiSystem;

enum class Key { Backspace, Enter };

// Pointer and text input. The desktop shell (from window events) and the flow
// runner (synthetic fingers) feed the same queue; the queue is dispatched in
// the Input stage of the next frame, in order. Points are screen pixels from
// the bottom-left corner, y upwards (a window's top-left coordinates are
// flipped by the shell).
//
// A press goes to the element that hit-testing finds under the pointer and
// bubbles up to the first component that handles it. A press anywhere but on
// the focused input field takes the focus away; text and keys go to the
// focused field.
class InputSystem {
public:
    explicit InputSystem(UiSystem& ui) : ui_(ui) {}

    void PointerDown(engine::Vec2 screenPoint, int pointerId = 0);
    void PointerMove(engine::Vec2 screenPoint, int pointerId = 0);
    void PointerUp(engine::Vec2 screenPoint, int pointerId = 0);
    void EnterText(std::string utf8);
    void PressKey(Key key);

    // Dispatches everything queued (the Input stage).
    void Dispatch();

    InputField* Focused() const { return focused_.Get(); }
    // Moves the focus (nullptr: no field); the field that loses it ends editing.
    void SetFocus(InputField* field);

    // Screen pixels the pointer must move before a drag begins.
    float DragThreshold() const { return dragThreshold_; }
    void SetDragThreshold(float pixels) { dragThreshold_ = pixels; }

private:
    enum class Kind { Down, Move, Up, Text, Key };
    struct Event {
        Kind kind;
        engine::Vec2 point;
        int pointerId;
        std::string text;
        Key key;
    };
    struct Pointer {
        int id = 0;
        bool pressed = false;
        bool dragging = false;
        bool clickEligible = false;
        engine::Vec2 pressPosition;
        engine::Vec2 lastPosition;
        engine::Weak<engine::Component> pressTarget;
        engine::Weak<engine::Component> clickTarget;
        engine::Weak<engine::Component> dragTarget;
    };

    Pointer& PointerFor(int id);
    void Down(Pointer& pointer, engine::Vec2 point);
    void Move(Pointer& pointer, engine::Vec2 point);
    void Up(Pointer& pointer, engine::Vec2 point);
    void SendText(const std::string& text);
    void SendKey(Key key);
    PointerEvent EventOf(const Pointer& pointer, engine::Vec2 delta) const;

    UiSystem& ui_;
    std::vector<Event> queue_;
    std::vector<Event> dispatching_;
    std::vector<Pointer> pointers_;
    engine::Weak<InputField> focused_;
    float dragThreshold_ = 10;
};

}  // namespace zephyl::ui
