#pragma once

#include <string_view>

#include "platform/engine/Weak.h"
#include "platform/ui/ScrollRect.h"

namespace zephyl::ui {

class CurvedLayout;

// A scroll view whose vertical drags also open or close the arc of the CurvedLayout on its
// content: `angleSensitivity` degrees per unit of pointer movement, kept between 30 and 180
// degrees. Without a CurvedLayout on the content it is a plain scroll view.
class CurvedScrollRect final : public ScrollRect {
public:
    static constexpr std::string_view kTypeName = "CurvedScrollRect";

    float angleSensitivity = 0.1f;

    void OnDrag(const PointerEvent& event) override;
    void Describe(engine::PropertyIO& io) override;

protected:
    void OnFirstShow() override;

private:
    engine::Weak<CurvedLayout> curvedLayout;
};

}  // namespace zephyl::ui
