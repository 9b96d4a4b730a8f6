/*
 * Checks how layout groups place and size their children, when they rebuild, and how a fitter and
 * a subclass build on them. The fixture makes a panel with three children; a test adds a group to
 * it, changes something, runs frames with Step() and reads the result through Placed(). Two small
 * subclasses stand in where the stock groups show too little: one counts rebuilds and the other
 * does its own placing.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Transforms.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace zephyl::ui {
namespace {

using engine::Element;
using engine::Rect;
using testing_support::UiFixture;

// Counts its rebuilds.
class CountingColumn : public VerticalLayoutGroup {
public:
    int rebuilds = 0;

protected:
    // Runs once in a rebuild, which makes it the place to count. The base call does the actual
    // placing, and without it the positions checked after the rebuilds would be wrong.
    void SetLayoutVertical() override {
        ++rebuilds;
        VerticalLayoutGroup::SetLayoutVertical();
    }
};

// Takes over placement: keeps the inherited gathering and puts the children
// on a diagonal itself, as a subclass with its own arrangement does.
class DiagonalLayout : public LayoutGroup {
protected:
    void SetLayoutHorizontal() override {
        float at = 0;
        for (const auto& child : RectChildren()) {
            // A child that has gone leaves an empty handle. It is skipped, but the offset still
            // advances, so the later children keep their steps of 10.
            if (Element* e = child.Get()) e->SetLocalPosition({at, at});
            at += 10;
        }
    }
};

class LayoutGroupTest : public UiFixture {
protected:
    // A 300 × 400 panel, centred, with three children of different sizes.
    LayoutGroupTest() : panel(Box(canvas, "panel", {300, 400})) {
        Box(panel, "a", {100, 50});
        Box(panel, "b", {60, 30});
        Box(panel, "c", {80, 40});
    }

    // Each child's rect relative to the panel's top-left corner, y downwards.
    std::vector<Rect> Placed() {
        // Inactive children are included, so an index here is the same as the child's index in the
        // panel.
        std::vector<Rect> out;
        const Rect p = WorldBounds(panel);
        for (std::size_t i = 0; i < panel.ChildCount(); ++i) {
            const Rect r = WorldBounds(*panel.Child(i));
            // World y grows upwards, so the distance down is the panel's top edge minus the
            // child's top edge. With the panel's top at 200 and a child's at 195, y is 5.
            out.push_back({r.x - p.x, (p.y + p.height) - (r.y + r.height), r.width, r.height});
        }
        return out;
    }

    Element& panel;
};

TEST_F(LayoutGroupTest, ColumnPlacesChildrenByPaddingSpacingAndAlignment) {
    struct Case {
        Alignment alignment;
        std::vector<Rect> expected;
    };
    // Padding left 10, right 20, top 5, bottom 15; spacing 4: the column is 128 high.
    const Case cases[] = {
        {Alignment::UpperLeft, {{10, 5, 100, 50}, {10, 59, 60, 30}, {10, 93, 80, 40}}},
        {Alignment::MiddleCenter, {{95, 131, 100, 50}, {115, 185, 60, 30}, {105, 219, 80, 40}}},
        {Alignment::LowerRight, {{180, 257, 100, 50}, {220, 311, 60, 30}, {200, 345, 80, 40}}},
    };
    auto& column = panel.AddComponent<VerticalLayoutGroup>();
    // The order is left, bottom, right, top.
    column.SetPadding({10, 15, 20, 5});
    column.SetSpacing(4);
    for (const Case& c : cases) {
        column.SetChildAlignment(c.alignment);
        Step();
        const std::vector<Rect> placed = Placed();
        ASSERT_EQ(placed.size(), c.expected.size());
        for (std::size_t i = 0; i < placed.size(); ++i) {
            EXPECT_NEAR(placed[i].x, c.expected[i].x, 1e-3)
                << static_cast<int>(c.alignment) << " child " << i;
            EXPECT_NEAR(placed[i].y, c.expected[i].y, 1e-3)
                << static_cast<int>(c.alignment) << " child " << i;
            EXPECT_EQ(placed[i].width, c.expected[i].width);
        }
    }
    // The widest child plus the side padding, 100 + 30, and the column plus the rest, 128 + 20.
    // The panel's own size plays no part.
    EXPECT_EQ(column.PreferredSize(), (Vec2{130, 148}));
}

TEST_F(LayoutGroupTest, RowControllingSizesSharesTheLengthAndFillsTheHeight) {
    auto& row = panel.AddComponent<HorizontalLayoutGroup>();
    row.SetPadding({10, 10, 10, 10});
    row.SetSpacing(5);
    row.SetChildControl(true, true);
    panel.Child(1)->SetActive(false);  // inactive children are not driven
    Step();
    const std::vector<Rect> placed = Placed();
    EXPECT_EQ(placed[0].width, 137.5f);  // (300 − 20 − 5) / 2
    EXPECT_EQ(placed[0].height, 380);
    // 10 + 137.5 + 5: the inactive child between the two takes neither a share nor a spacing.
    EXPECT_EQ(placed[2].x, 152.5f);
    EXPECT_EQ(placed[1].width, 60);  // untouched
}

TEST_F(LayoutGroupTest, RebuildsOnlyWhenSomethingChanged) {
    auto& column = panel.AddComponent<CountingColumn>();
    // One rebuild is due after the group is added. The extra frames show that an unchanged layout
    // isn't rebuilt, and the later groups of three do the same for each change.
    Step(3);
    EXPECT_EQ(column.rebuilds, 1);
    panel.Child(2)->SetSizeDelta({80, 90});  // a child's size
    Step(3);
    EXPECT_EQ(column.rebuilds, 2);
    panel.SetSizeDelta({300, 500});  // the group's own rect
    Step(3);
    EXPECT_EQ(column.rebuilds, 3);
    Box(panel, "d", {10, 10});  // a new child
    Step(3);
    EXPECT_EQ(column.rebuilds, 4);
    // With no padding or spacing the new child follows 50 + 30 + 90, so the resized third child
    // has been taken into account.
    EXPECT_EQ(Placed()[3].y, 170);
}

TEST_F(LayoutGroupTest, FitterSizesTheContentToItsChildren) {
    auto& column = panel.AddComponent<VerticalLayoutGroup>();
    column.SetSpacing(10);
    panel.AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    Step();
    // 50 + 30 + 40 plus two spacings of 10. Only the vertical fit was set, so the width stays at
    // 300.
    EXPECT_EQ(panel.LocalRect().height, 140);
    EXPECT_EQ(panel.LocalRect().width, 300);
    // Measured from the panel's new top edge: 50 + 10 + 30 + 10. The children are placed against
    // the fitted height, not the old 400.
    EXPECT_EQ(Placed()[2].y, 100);
}

TEST_F(LayoutGroupTest, SubclassPlacesTheGatheredChildrenItself) {
    auto& diagonal = panel.AddComponent<DiagonalLayout>();
    panel.Child(0)->SetActive(false);
    Step();
    // The inactive child isn't gathered, so the second one comes first and the third gets the
    // second step, (10, 10).
    ASSERT_EQ(diagonal.RectChildren().size(), 2u);
    EXPECT_EQ(diagonal.RectChildren()[0].Get(), panel.Child(1));
    EXPECT_EQ(panel.Child(2)->LocalPosition(), (Vec2{10, 10}));
}

}  // namespace
}  // namespace zephyl::ui
