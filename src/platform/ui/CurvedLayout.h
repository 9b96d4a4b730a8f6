#pragma once

#include <string_view>

#include "platform/ui/LayoutGroup.h"

namespace zephyl::ui {

// Places the children the group drives on an arc in the plane of the screen's x and depth:
// `radius` from the container's origin, the first at −angleRange/2 and the last at
// +angleRange/2, each turned to face along its radius when `rotateItems` is set. Seen
// orthographically, the children lie on a line and narrow towards the ends. A single child
// stands at angle 0. The arc is laid out again every frame (and by UpdateLayout at once); the
// group's own passes after the gathering of the children do nothing.
class CurvedLayout final : public LayoutGroup {
public:
    static constexpr std::string_view kTypeName = "CurvedLayout";

    float radius = 500;
    float angleRange = 60;
    bool rotateItems = true;

    void UpdateLayout();

    void Describe(engine::PropertyIO& io) override;

protected:
    void CalculateLayoutInputVertical() override {}
    void SetLayoutHorizontal() override {}
    void SetLayoutVertical() override {}
    void OnFrame(float dt) override;
};

}  // namespace zephyl::ui
