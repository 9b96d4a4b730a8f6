#pragma once

#include "platform/engine/Geometry.h"
#include "platform/engine/Weak.h"

namespace zephyl::ui {

class Selectable;
class UiSystem;

// Which control a mouse pointer is over, for the highlighted state. The desktop shell reports the
// mouse's moves (touch screens have no hover); each move hit-tests, as a press would, and tells the
// control the pointer left and the one it reached.
class PointerHover {
public:
    explicit PointerHover(UiSystem& ui) : ui_(ui) {}

    void MoveTo(engine::Vec2 screenPoint);
    // The pointer left the window.
    void Leave() { SetOver(nullptr); }
    Selectable* Over() const { return over_.Get(); }

private:
    void SetOver(Selectable* control);

    UiSystem& ui_;
    engine::Weak<Selectable> over_;
};

}  // namespace zephyl::ui
