#pragma once

#include <functional>
#include <optional>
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

// The keys an input field acts on; the shell maps its keyboard's shortcuts (Ctrl or Cmd with
// A, C, X, V, Shift+Insert) to SelectAll, Copy, Cut and Paste. Tab, Space and the arrows also move
// and work the keyboard's focus (KeyboardFocus).
enum class Key {
    Backspace,
    Delete,
    Enter,
    Left,
    Right,
    Home,
    End,
    SelectAll,
    Copy,
    Cut,
    Paste,
    Tab,
    Space,
    Up,
    Down,
};

// Pointer and text input. The desktop shell (from window events) and the flow
// runner (synthetic fingers) feed the same queue; the queue is dispatched in
// the Input stage of the next frame, in order. Points are screen pixels from
// the bottom-left corner, y upwards (a window's top-left coordinates are
// flipped by the shell).
//
// A press goes to the element that hit-testing finds under the pointer and
// bubbles up to the first component that handles it. A press anywhere but on
// the focused input field takes the focus away; text, compositions and keys go
// to the focused field, but for Tab, which moves the keyboard's focus; without a focused field
// the keyboard's focus takes the keys. Presses close together in time and place count as a
// double (and triple) click.
class InputSystem {
public:
    explicit InputSystem(UiSystem& ui) : ui_(ui) {}

    void PointerDown(engine::Vec2 screenPoint, int pointerId = 0);
    void PointerMove(engine::Vec2 screenPoint, int pointerId = 0);
    void PointerUp(engine::Vec2 screenPoint, int pointerId = 0);
    void EnterText(std::string utf8);
    // What an input method is composing (empty: nothing any more), with its cursor in
    // characters; it is shown at the caret until text is entered.
    void SetComposition(std::string utf8, int cursor);
    // With `shift` a caret key extends the selection.
    void PressKey(Key key, bool shift = false);
    // The middle button of X desktops: the input field under the point takes the focus, its
    // caret goes there and the primary selection is pasted.
    void PastePrimarySelection(engine::Vec2 screenPoint);
    // Runs `action` when the input queued before it has been dispatched, so that what a desktop
    // does on its own for a key or the wheel sees the focus and the positions the presses before
    // it left.
    void Post(std::function<void()> action);

    // Dispatches everything queued (the Input stage).
    void Dispatch();

    InputField* Focused() const { return focused_.Get(); }
    // Moves the focus (nullptr: no field); the field that loses it ends editing.
    void SetFocus(InputField* field);
    // Where the focused field's caret is on the screen, for an input method's candidate
    // window; nothing while no field has the focus.
    std::optional<engine::Rect> TextInputArea() const;

    // Screen pixels the pointer must move before a drag begins.
    float DragThreshold() const { return dragThreshold_; }
    void SetDragThreshold(float pixels) { dragThreshold_ = pixels; }

private:
    enum class Kind { Down, Move, Up, Text, Composition, Key, PastePrimary, Call };
    struct Event {
        Kind kind;
        engine::Vec2 point{};
        int pointerId = 0;
        std::string text{};
        Key key = Key::Enter;
        bool shift = false;
        int cursor = 0;
        std::function<void()> call{};
    };
    struct Pointer {
        int id = 0;
        bool pressed = false;
        bool dragging = false;
        bool clickEligible = false;
        int clickCount = 1;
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
    void SendKey(Key key, bool shift);
    void PastePrimaryAt(engine::Vec2 point);
    int CountClick(engine::Vec2 point);
    PointerEvent EventOf(const Pointer& pointer, engine::Vec2 delta) const;

    UiSystem& ui_;
    std::vector<Event> queue_;
    std::vector<Event> dispatching_;
    std::vector<Pointer> pointers_;
    engine::Weak<InputField> focused_;
    float dragThreshold_ = 10;
    // The last press, for counting double clicks.
    double lastPressTime_ = -1;
    engine::Vec2 lastPressPoint_;
    int lastClickCount_ = 0;
};

}  // namespace zephyl::ui
