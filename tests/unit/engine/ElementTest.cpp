/*
 * Checks the element tree: sibling order, lookup, activity passed down from ancestors,
 * destruction, and the arithmetic that places a rect inside its parent. The elements live in a
 * tree that starts at an engine's root, and they keep their address when they change parents, so
 * the tests hold references and compare pointers. Changes to the tree show at once, except
 * Destroy, which waits for the next Engine::Step.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/Element.h"
#include "platform/engine/Engine.h"

namespace zephyl::engine {
namespace {

// Lists the names in sibling order, so one comparison covers both which children there are and how
// they are ordered.
std::vector<std::string> ChildNames(const Element& e) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < e.ChildCount(); ++i) names.push_back(e.Child(i)->Name());
    return names;
}

TEST(ElementTest, SiblingOrderAndReparenting) {
    Engine engine;
    Element& root = engine.CreateRoot("root");
    Element& a = root.CreateChild("a");
    root.CreateChild("b");
    Element& c = root.CreateChild("c");
    EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"a", "b", "c"}));

    c.SetAsFirstSibling();
    EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"c", "a", "b"}));
    c.SetAsLastSibling();
    EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(c.SiblingIndex(), 2u);

    // The new parent takes c out of the old one's list; an element has one parent at a time.
    c.SetParent(a);
    EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(c.Parent(), &a);
    // Since c is now below a, putting a below c would close a loop.
    EXPECT_THROW(a.SetParent(c), std::invalid_argument);  // a cycle
}

TEST(ElementTest, FindByNameAndPath) {
    Engine engine;
    Element& root = engine.CreateRoot("root");
    Element& panel = root.CreateChild("panel");
    Element& deep = panel.CreateChild("inner").CreateChild("btn");
    root.CreateChild("btn");  // a later, shallower namesake

    EXPECT_EQ(root.FindChild("panel"), &panel);
    // FindChild looks at direct children only, and "inner" lies one level deeper.
    EXPECT_EQ(root.FindChild("inner"), nullptr);
    EXPECT_EQ(root.FindDescendant("btn"), &deep);  // depth-first finds the deep one first
    EXPECT_EQ(root.FindPath("panel/inner/btn"), &deep);
    // An empty path names the element the search starts from.
    EXPECT_EQ(root.FindPath(""), &root);
    EXPECT_EQ(root.FindPath("panel/missing"), nullptr);
    // The reverse of FindPath: the starting element's own name is left out.
    EXPECT_EQ(deep.PathFrom(root), "panel/inner/btn");
}

TEST(ElementTest, ActiveInHierarchyFollowsAncestors) {
    Engine engine;
    Element& root = engine.CreateRoot("root");
    Element& child = root.CreateChild("child");
    root.SetActive(false);
    // The child's own flag is untouched by its parent, which is why reactivating the root is
    // enough to bring it back.
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_FALSE(child.ActiveInHierarchy());
    root.SetActive(true);
    EXPECT_TRUE(child.ActiveInHierarchy());

    // Each element keeps the answer, so it must follow moves as well: a subtree moved under an
    // inactive element and back, and one built apart and adopted there.
    Element& hidden = root.CreateChild("hidden");
    hidden.SetActive(false);
    // Sits one level below the element being moved, so the change has to reach the whole subtree.
    Element& grandchild = child.CreateChild("grandchild");
    child.SetParent(hidden);
    EXPECT_FALSE(grandchild.ActiveInHierarchy());
    child.SetParent(root);
    EXPECT_TRUE(grandchild.ActiveInHierarchy());

    // Built outside any engine. With no inactive ancestor, its leaf counts as active until it is
    // adopted.
    auto apart = std::make_unique<Element>("apart");
    Element& leaf = apart->CreateChild("leaf");
    EXPECT_TRUE(leaf.ActiveInHierarchy());
    // Ownership moves but the element itself does not, so the reference to leaf stays valid.
    hidden.AdoptChild(std::move(apart));
    EXPECT_FALSE(leaf.ActiveInHierarchy());
    hidden.SetActive(true);
    EXPECT_TRUE(leaf.ActiveInHierarchy());
}

TEST(ElementTest, DestroyIsDeferredToTheEndOfTheFrame) {
    Engine engine;
    Element& root = engine.CreateRoot("root");
    Element& doomed = root.CreateChild("doomed");
    Weak<Element> handle = &doomed;

    doomed.Destroy();
    doomed.Destroy();  // twice is harmless
    // Until the step ends the element can still be found and used, so code running in the same
    // frame does not lose it.
    EXPECT_EQ(root.FindChild("doomed"), &doomed);
    EXPECT_TRUE(handle.Alive());

    engine.Step(1.0f / 60);
    EXPECT_EQ(root.FindChild("doomed"), nullptr);
    EXPECT_FALSE(handle.Alive());
    // Using the handle after the element's end throws instead of touching a dead object.
    EXPECT_THROW(handle->Name(), DestroyedObjectError);
}

// Anchors, offsets and pivot resolved against the parent's rect.
TEST(ElementTest, RectResolution) {
    Engine engine;
    Element& parent = engine.CreateRoot("parent");
    // Anchors that coincide make the size equal sizeDelta. With the pivot in the middle, the
    // parent spans -540 to 540 across and -960 to 960 upwards.
    parent.SetAnchors({0, 0}, {0, 0});
    parent.SetSizeDelta({1080, 1920});
    parent.SetPivot({0.5f, 0.5f});

    struct Case {
        const char* what;
        RectTransform rect;
        Rect local;
        Vec2 position;
    };
    // Stretched: 1080 - 20 and 1920 - 40 give 1060 by 1880, and the centred pivot puts the corner
    // at (-530, -940). Fixed: the anchor corner (-540, 960) plus (10, -10) gives (-530, 950).
    // Bottom: -960 + 50 gives -910, with the height taken from sizeDelta alone.
    const Case cases[] = {
        {"stretched with 10/20 insets",
         {{0, 0}, {1, 1}, {5, -5}, {-20, -40}, {0.5f, 0.5f}, 0, {1, 1}},
         {-530, -940, 1060, 1880},
         {5, -5}},
        {"fixed 200x100 at the top-left corner, pivot top-left",
         {{0, 1}, {0, 1}, {10, -10}, {200, 100}, {0, 1}, 0, {1, 1}},
         {0, -100, 200, 100},
         {-530, 950}},
        {"horizontal stretch, fixed height at the bottom",
         {{0, 0}, {1, 0}, {0, 50}, {0, 100}, {0.5f, 0}, 0, {1, 1}},
         {-540, 0, 1080, 100},
         {0, -910}},
    };
    for (const Case& c : cases) {
        Element& e = parent.CreateChild(c.what);
        e.SetRect(c.rect);
        EXPECT_EQ(e.LocalRect(), c.local) << c.what;
        EXPECT_EQ(e.LocalPosition(), c.position) << c.what;
        // Setting the local position must write back into anchoredPosition: with the anchors
        // unchanged, 30 units up in one is 30 up in the other.
        const Vec2 moved{c.position.x, c.position.y + 30};
        e.SetLocalPosition(moved);
        EXPECT_EQ(e.LocalPosition(), moved) << c.what;
        EXPECT_EQ(e.Rect().anchoredPosition.y, c.rect.anchoredPosition.y + 30) << c.what;
    }
}

TEST(ElementTest, OffsetsAndSizeDeltaAgree) {
    Engine engine;
    Element& e = engine.CreateRoot("e");
    e.SetPivot({0.25f, 0.75f});
    // The size is the difference of the two offsets, 110 - 10 by 70 - 20. The pivot is off centre,
    // so mixing up its two sides would show when the offsets are read back.
    e.SetOffsets({10, 20}, {110, 70});
    EXPECT_EQ(e.Rect().sizeDelta, (Vec2{100, 50}));
    EXPECT_EQ(e.OffsetMin(), (Vec2{10, 20}));
    EXPECT_EQ(e.OffsetMax(), (Vec2{110, 70}));
}

}  // namespace
}  // namespace zephyl::engine
