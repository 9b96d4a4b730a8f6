#pragma once

#include <array>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Geometry.h"

namespace zephyl::ui {

// Fits its element's anchors to the screen's safe area: inset at the bottom and the top in
// portrait, at the left and the right in landscape, by the same fraction m = (half the safe
// area's left inset) ÷ (the screen's width) in both orientations. The rectangle it computes is
// shared by every instance of the run (the first one computes it, later ones start from it), and
// each instance computes it again when the screen's safe area changes under it.
//
// Rectangles here are anchors, not positions: x and y are the anchor minimum, width and height
// the anchor maximum, all fractions of the parent.
class SafeAreaRect final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "SafeAreaRect";

    // The screen's width and height in pixels and half the safe area's left inset.
    std::array<float, 3> GetCustomerSceneParam() const;
    engine::Rect GetSafeArea() const;
    void ApplySafeArea(engine::Rect anchors);

    engine::Element& rectTransform() { return GetElement(); }

protected:
    void OnCreate() override;
    void OnFrame(float dt) override;

private:
    static engine::Rect cacheSafeArea;
    // The screen's safe area this instance last applied.
    engine::Rect _screenSafeArea{};
};

}  // namespace zephyl::ui
