/*
 * Checks that a slider turns code calls and pointer positions into a clamped value, reports real
 * changes to its listener, and moves its fill and handle through their anchors. The listener
 * appends to a shared list, so the list's length shows which calls were silent.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/Slider.h"

namespace zephyl::ui {
namespace {

using engine::Element;
using testing_support::UiFixture;

// A 1000-unit track from x = 40 to 1040 with a fill and a handle.
class SliderTest : public UiFixture {
protected:
    SliderTest() : element(ImageBox(canvas, "slider", {1000, 40})) {
        Element& fill = Box(element, "fill", {0, 0});
        Element& handle = Box(element, "handle", {20, 40});
        slider.SetFillRect(&fill);
        slider.SetHandleRect(&handle);
        slider.onValueChanged.AddListener([this](float v) { values.push_back(v); });
    }

    Element& element;
    // Initialised after the element it is added to and before the constructor's body, which
    // already uses it.
    Slider& slider = element.AddComponent<Slider>();
    std::vector<float> values;
};

TEST_F(SliderTest, CallsBackOnlyWhenTheValueChangesAlsoFromCode) {
    slider.SetValue(0.5f);
    slider.SetValue(0.5f);
    slider.SetValue(7);  // clamped to 1
    slider.SetValue(1);
    slider.SetValueWithoutNotify(0.25f);
    EXPECT_EQ(values, (std::vector<float>{0.5f, 1}));
    EXPECT_EQ(slider.GetValue(), 0.25f);
    // The value becomes a fraction of the track: the fill's right anchor and the handle's anchor
    // both move to 0.25.
    EXPECT_EQ(element.FindChild("fill")->Rect().anchorMax.x, 0.25f);
    EXPECT_EQ(element.FindChild("handle")->Rect().anchorMin.x, 0.25f);
}

TEST_F(SliderTest, PressAndDragSetTheValueFromThePointer) {
    ui.Input().PointerDown({40 + 250, 960});
    Step();
    ui.Input().PointerMove({40 + 260, 960});  // no drag threshold for a slider
    Step();
    ui.Input().PointerMove({5000, 960});
    Step();
    ui.Input().PointerUp({5000, 960});
    Step();
    // The pointer gives (290 - 40) / 1000 = 0.25, then 0.26, then 1 beyond the end. The release
    // repeats the last position and adds nothing.
    ASSERT_EQ(values.size(), 3u);
    EXPECT_NEAR(values[0], 0.25f, 1e-6);
    EXPECT_NEAR(values[1], 0.26f, 1e-6);
    EXPECT_EQ(values[2], 1);
}

}  // namespace
}  // namespace zephyl::ui
