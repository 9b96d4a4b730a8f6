/*
 * Checks a scrolling column that keeps only the children meeting its view active, however many it
 * has. The fixture builds the view, content, column and scroll view; tests fill it with Add(),
 * move the content or call Reveal(), and then look at which children are active, where they stand
 * and how often each was told it was shown or hidden. Child i starts 10 + 120 × i units below the
 * content's top, and the expected numbers follow from that. Scrolling by hand or adding children
 * takes effect in the next Step(), while Reveal() works within the call.
 */
#include <gtest/gtest.h>

#include <string>

#include "UiFixture.h"
#include "platform/ui/LazyColumn.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Transforms.h"

namespace zephyl::ui {
namespace {

using engine::Element;
using testing_support::UiFixture;

class CountingItem final : public ListItem {
public:
    int shows = 0;
    int hides = 0;

protected:
    void OnShownInList() override { ++shows; }
    void OnHiddenInList() override { ++hides; }
};

// A 400 × 500 vertical scroll view over a lazy column of 100-unit children, 20 apart, with 10
// units of padding at both ends and no margin, so that exactly the children meeting the view
// are shown: at the top, children 0 to 4 (child 4 starts 490 units down).
class LazyColumnTest : public UiFixture {
protected:
    LazyColumnTest()
        : view(ImageBox(canvas, "list", {400, 500})), content(view.CreateChild("content")) {
        // Stretched across the view's width and hung from its top edge, with the pivot at the top.
        // The content therefore grows downwards, and raising its anchored y by some amount scrolls
        // down by the same amount.
        content.SetRect({{0, 1}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 1}, 0, {1, 1}});
        column = &content.AddComponent<LazyColumn>();
        column->spacing = 20;
        column->paddingTop = 10;
        column->paddingBottom = 10;
        column->margin = 0;
        scroll = &view.AddComponent<ScrollRect>();
        scroll->SetAxes(false, true);
        // Without inertia the content stays where a test puts it.
        scroll->SetInertia(false);
        scroll->SetContent(&content);
    }

    Element& Add() {
        // The name is the index at the time of adding and doesn't change afterwards, so it still
        // identifies a child once others before it have gone.
        Element& child = Box(content, std::to_string(content.ChildCount()), {300, 100});
        child.AddComponent<CountingItem>();
        return child;
    }
    CountingItem& ItemOf(std::size_t index) {
        // The index is the child's present place, and the child must have come from Add(), which
        // gives it the item.
        return *content.Child(index)->GetComponent<CountingItem>();
    }
    std::vector<std::size_t> ActiveChildren() const {
        std::vector<std::size_t> active;
        for (std::size_t i = 0; i < content.ChildCount(); ++i)
            if (content.Child(i)->ActiveSelf()) active.push_back(i);
        return active;
    }
    float TopOf(std::size_t index) const {
        // The view's centre is the origin and y grows upwards, so the view reaches from 250 at its
        // top to -250 at its bottom.
        const engine::Rect rect = RectInSpaceOf(*content.Child(index), view);
        return rect.y + rect.height;
    }

    Element& view;
    Element& content;
    LazyColumn* column = nullptr;
    ScrollRect* scroll = nullptr;
};

TEST_F(LazyColumnTest, TenThousandChildrenShowOnlyThoseInViewInAColumnTallEnoughForAll) {
    for (int i = 0; i < 10000; ++i) Add();
    Step();
    // Each child takes 100 + 20 units, less the spacing after the last one, plus padding at both
    // ends: 1,200,000 in all. The height covers the children that aren't active too.
    EXPECT_FLOAT_EQ(content.LocalRect().height, 10 + 10000 * 120 - 20 + 10);
    EXPECT_EQ(ActiveChildren(), (std::vector<std::size_t>{0, 1, 2, 3, 4}));
    EXPECT_EQ(ItemOf(0).shows, 1);
    EXPECT_EQ(ItemOf(5).shows, 0);
    EXPECT_FLOAT_EQ(TopOf(0), 250 - 10);  // the view's top is 250 above its centre
    EXPECT_FLOAT_EQ(TopOf(4), 250 - 490);
    Step(3);
    EXPECT_EQ(ItemOf(0).shows, 1) << "a child stays shown without being told again";
}

TEST_F(LazyColumnTest, ScrollingShowsTheChildrenComingInAndHidesThoseLeaving) {
    for (int i = 0; i < 50; ++i) Add();
    Step();
    // The view now covers 600 to 1100. Child 5 starts at 610, child 9 at 1090 and child 10 at
    // 1210, so 5 to 9 meet it.
    content.SetAnchoredPosition({0, 600});  // scrolled: the view starts 600 units down
    Step();
    EXPECT_EQ(ActiveChildren(), (std::vector<std::size_t>{5, 6, 7, 8, 9}));  // 4 ends at 590
    EXPECT_EQ(ItemOf(0).hides, 1);
    EXPECT_EQ(ItemOf(4).hides, 1);
    EXPECT_EQ(ItemOf(9).shows, 1);
    EXPECT_FLOAT_EQ(TopOf(5), 250 - (10 + 5 * 120 - 600));
}

TEST_F(LazyColumnTest, RevealScrollsAsLittleAsBringsAChildIntoViewAndShowsItAtOnce) {
    for (int i = 0; i < 1000; ++i) Add();
    Step();
    // Child 700 covers 84010 to 84110, so the least scroll that shows all of it puts the view at
    // 83610 to 84110. No Step() comes before the checks.
    column->Reveal(*content.Child(700));
    EXPECT_TRUE(content.Child(700)->ActiveSelf());
    EXPECT_EQ(ItemOf(700).shows, 1);
    EXPECT_FLOAT_EQ(TopOf(700) - 100, -250) << "its bottom at the view's bottom";
    const float position = content.Rect().anchoredPosition.y;
    // Child 698 covers 83770 to 83870, inside the view already, so the content must not move.
    column->Reveal(*content.Child(698));
    EXPECT_FLOAT_EQ(content.Rect().anchoredPosition.y, position) << "in view already";
    // Coming from below, the nearest position that shows child 3 has its top at the view's top,
    // 370 units down. Child 700 is hidden in the same call.
    column->Reveal(*content.Child(3));
    EXPECT_FLOAT_EQ(TopOf(3), 250) << "its top at the view's top";
    EXPECT_FALSE(content.Child(700)->ActiveSelf());
    EXPECT_EQ(ItemOf(700).hides, 1);
}

TEST_F(LazyColumnTest, ChildrenAddedAndRemovedTakeTheirPlacesInTheNextFrame) {
    for (int i = 0; i < 3; ++i) Add();
    Step();
    EXPECT_EQ(ActiveChildren(), (std::vector<std::size_t>{0, 1, 2}));
    for (int i = 0; i < 5; ++i) Add();
    Step();
    EXPECT_EQ(ActiveChildren(), (std::vector<std::size_t>{0, 1, 2, 3, 4}));
    EXPECT_EQ(ItemOf(6).shows, 0) << "a child added below the view is not shown";

    // The first child goes: the rest move up and the next one comes into view.
    content.Child(0)->Destroy();
    Step(2);
    // Eight children less one. The list is indexed below, so a wrong count stops the test here.
    ASSERT_EQ(content.ChildCount(), 7u);
    EXPECT_EQ(ActiveChildren(), (std::vector<std::size_t>{0, 1, 2, 3, 4}));
    EXPECT_FLOAT_EQ(TopOf(0), 250 - 10);
    // The child added as 5 has moved from 610 to 490 units down, just inside the 500-unit view,
    // and has been shown for the first time.
    EXPECT_EQ(content.Child(4)->Name(), "5");
    EXPECT_EQ(ItemOf(4).shows, 1);
}

}  // namespace
}  // namespace zephyl::ui
