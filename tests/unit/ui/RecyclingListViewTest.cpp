/*
 * Drives a recycling list by moving its content directly and running frames, then reads which
 * items are shown, which elements were reused and how far items lie from the centre. The supply
 * callback writes the index into the item's text and logs the call, so the tests see both the
 * visible result and the requests behind it. Content is anchored and pivoted at its top, which
 * makes its anchored y the scroll offset. Item i therefore covers 200 + 100 × i to 300 + 100 × i
 * below the content's top.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Resources.h"
#include "platform/engine/ViewLoader.h"
#include "platform/ui/RecyclingListView.h"
#include "platform/ui/RegisterUiComponents.h"
#include "platform/ui/Text.h"

namespace zephyl::ui {
namespace {

using engine::Element;
using testing_support::UiFixture;

// A 400 × 500 vertical wheel of 100-unit items with 200 units of padding at
// both ends, so the first and the last item can reach the centre.
class RecyclingListViewTest : public UiFixture {
protected:
    RecyclingListViewTest()
        : view(ImageBox(canvas, "wheel", {400, 500})), content(view.CreateChild("content")) {
        RegisterUiComponents(registry);
        ui.SetViewLoader(&loader);
        content.SetRect({{0, 1}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 1}, 0, {1, 1}});
        Element& item = Box(content, "item", {400, 100});
        item.AddComponent<Text>();
        // The template lives inside the content, so it is switched off to keep it from showing as
        // an item itself.
        item.SetActive(false);
        template_ = &item;
    }

    RecyclingListView& MakeList(bool snapping) {
        auto& list = view.AddComponent<RecyclingListView>();
        list.SetAxes(false, true);
        list.SetInertia(false);
        list.SetContent(&content);
        list.SetItemTemplate(template_);
        // Half the view is 250 and half an item 50, so 200 units of padding put item 0 in the
        // centre at offset 0, and item i at offset 100 × i.
        list.SetPadding(200, 200);
        list.SetSnapping(snapping);
        return list;
    }

    // Shows the index in the item's text; counts fresh copies.
    void Start(RecyclingListView& list, int count) {
        // The text is written on reused copies too, because they still carry the index they showed
        // before. The flag is false for a fresh copy.
        list.Initialize(count, [this](int index, Element& item, bool initialised) {
            supplied.push_back({index, initialised});
            if (!initialised) ++copies;
            item.GetComponent<Text>()->SetText(std::to_string(index));
        });
    }

    std::vector<std::string> ShownTexts(const RecyclingListView& list) {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < list.ShownItemCount(); ++i)
            out.push_back(list.GetShownItem(i).element->GetComponent<Text>()->GetText());
        return out;
    }

    // Members are initialised in this order: the loader needs the resources and the registry, and
    // the content is created from the view.
    engine::ComponentRegistry registry;
    engine::Resources resources{"."};
    engine::ViewLoader loader{resources, registry};
    Element& view;
    Element& content;
    Element* template_ = nullptr;
    std::vector<std::pair<int, bool>> supplied;
    int copies = 0;
};

TEST_F(RecyclingListViewTest, ShowsOnlyItemsInViewAndReusesThoseThatLeave) {
    RecyclingListView& list = MakeList(false);
    Start(list, 50);
    // 50 × 100 units of items plus 2 × 200 of padding.
    EXPECT_EQ(content.LocalRect().height, 5400);
    EXPECT_EQ(ShownTexts(list), (std::vector<std::string>{"0", "1", "2"}));
    EXPECT_EQ(supplied, (std::vector<std::pair<int, bool>>{{0, false}, {1, false}, {2, false}}));

    supplied.clear();
    // The view now covers 300 to 800. Item 0 ends exactly at 300 and counts as gone, so its
    // element serves item 3, while items 4 and 5 need fresh copies.
    content.SetAnchoredPosition({0, 300});  // scrolled three items on
    Step();
    EXPECT_EQ(ShownTexts(list), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(supplied, (std::vector<std::pair<int, bool>>{{3, true}, {4, false}, {5, false}}));

    for (float y = 300; y <= 4000; y += 37) {  // a long scroll keeps the number of copies small
        content.SetAnchoredPosition({0, y});
        Step();
    }
    // Between whole steps six items touch the view: at offset 337 it spans 337 to 837, which
    // reaches items 1 to 6. The limit leaves room for one more copy.
    EXPECT_LE(copies, 7);
    EXPECT_EQ(ShownTexts(list), (std::vector<std::string>{"38", "39", "40", "41", "42"}));
}

TEST_F(RecyclingListViewTest, DistancesAreMeasuredFromTheSnapCentre) {
    RecyclingListView& list = MakeList(false);
    Start(list, 50);
    content.SetAnchoredPosition({0, 130});
    Step();
    list.RefreshItemDistances();
    ASSERT_EQ(list.ShownItemCount(), 5u);  // items 0..4; up from the centre is positive
    // The centre lies 130 + 250 = 380 below the content's top and item 0's centre at 250, hence
    // 380 - 250 = 130. Item 2's centre at 450 gives -70.
    const float expected[] = {130, 30, -70, -170, -270};
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(list.GetShownItem(i).distance, expected[i]) << i;
}

TEST_F(RecyclingListViewTest, SnappingCentresTheNearestItem) {
    RecyclingListView& list = MakeList(true);
    Start(list, 50);
    // At 330 the centre is at 580, which is 30 from item 3 and 70 from item 4, so the content must
    // settle back at 300.
    content.SetAnchoredPosition({0, 330});
    Step(120);
    EXPECT_EQ(content.Rect().anchoredPosition.y, 300);
    list.RefreshItemDistances();
    ASSERT_EQ(list.GetShownItem(2).index, 3);
    EXPECT_EQ(list.GetShownItem(2).distance, 0);
}

TEST_F(RecyclingListViewTest, AnItemCanBeCentredAtOnceAndTheCentredOneRead) {
    RecyclingListView& list = MakeList(true);
    Start(list, 50);
    EXPECT_EQ(list.CentredItem(), 0);  // the padding lets the first item reach the centre
    struct Case {
        int asked, centred;
    };
    // Indices outside the list are held to its ends: -5 becomes 0 and 99 becomes 49. The first
    // check comes before a frame runs, so centring must take effect at once.
    for (const Case& c : {Case{10, 10}, Case{11, 11}, Case{-5, 0}, Case{99, 49}}) {
        list.CenterItem(c.asked);
        EXPECT_EQ(list.CentredItem(), c.centred) << c.asked;
        Step(30);  // snapping leaves a centred item where it is
        EXPECT_EQ(list.CentredItem(), c.centred) << c.asked;
        list.RefreshItemDistances();
        bool shown = false;
        for (std::size_t i = 0; i < list.ShownItemCount(); ++i)
            if (list.GetShownItem(i).index == c.centred) {
                shown = true;
                EXPECT_EQ(list.GetShownItem(i).distance, 0) << c.asked;
            }
        EXPECT_TRUE(shown) << c.asked;
    }
}

}  // namespace
}  // namespace zephyl::ui
