/*
 * Builds element trees from JSON views and compares the result, or the exact error text, with what
 * the view describes. The fixture registers three component types whose Describe methods tell the
 * loader which fields and references exist. Tests read either the stored fixture views or a view
 * written into a scratch folder, and instantiate it in the fixture's engine. The last test copies
 * a live subtree instead of a file, both directly and through a description that can be used
 * again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TestFiles.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PropertyIO.h"
#include "platform/engine/Resources.h"
#include "platform/engine/ViewLoader.h"

namespace zephyl::engine {
namespace {

// Carries one reference to a component and one to an element, so the clone test can point one
// inside the copied subtree and the other outside it.
struct Marker : Component {
    static constexpr std::string_view kTypeName = "Marker";
    std::string label;
    Weak<Marker> partner;
    Weak<Element> outside;
    void Describe(PropertyIO& io) override {
        io.Field("label", label);
        io.Ref("partner", partner);
        io.Ref("outside", outside);
    }
};

// Checks a stored value itself, as enumeration fields do.
struct Picky : Component {
    static constexpr std::string_view kTypeName = "Picky";
    std::string mode = "calm";
    void Describe(PropertyIO& io) override {
        io.Field("mode", mode);
        // The loader catches this and puts the view, element and component type in front, giving
        // "view V, element 'c': Picky: mode: unknown value 'wild'".
        if (mode != "calm") throw std::invalid_argument("mode: unknown value '" + mode + "'");
    }
};

// Covers the kinds of member a view can fill: plain values, a component reference, an element
// reference and a list. In the JSON a reference is written as a path from the view's root, such as
// "top/btn_close".
struct TestPanel : Component {
    static constexpr std::string_view kTypeName = "TestPanel";
    std::string title;
    int count = 0;
    Weak<Marker> btn_close;
    Weak<Element> itemTemplate;
    std::vector<Weak<Element>> items;
    bool sawRefsAtCreate = false;

    void Describe(PropertyIO& io) override {
        io.Field("title", title);
        io.Field("count", count);
        io.Ref("btn_close", btn_close);
        io.Ref("itemTemplate", itemTemplate);
        io.RefList("items", items);
    }
    // Records whether references were already resolved when the hook ran; checking them after
    // Instantiate would not show the order. The size of 2 matches the list in the stored TestPanel
    // view.
    void OnCreate() override { sawRefsAtCreate = btn_close.Alive() && items.size() == 2; }
};

// Has no type name and is left out of the registry on purpose, so a clone that tried to describe
// it would have nothing to go by.
struct Unregistered : Component {};

class ViewLoaderTest : public ::testing::Test {
protected:
    ViewLoaderTest() {
        registry.Register<Marker>();
        registry.Register<TestPanel>();
        registry.Register<Picky>();
    }

    // A view written for one test into its own assets folder.
    ViewLoader LoaderWith(const std::string& name, const std::string& text) {
        std::filesystem::create_directories(scratch / "prefab");
        // The temporary stream closes at the end of this statement, so the whole text is on disk
        // before a loader reads it. Writing the same name again replaces the earlier view.
        std::ofstream(scratch / "prefab" / (name + ".json")) << text;
        return ViewLoader(scratchResources, registry);
    }

    // Returns the message of a ViewError, or "no error" so that an accepted view shows up as a
    // plain mismatch. Other exception types are not caught and fail the test.
    std::string ErrorOf(const std::string& name, const std::string& text) {
        ViewLoader loader = LoaderWith(name, text);
        try {
            loader.Instantiate(name, engine.Scene());
        } catch (const ViewError& e) {
            return e.what();
        }
        return "no error";
    }

    Engine engine;
    ComponentRegistry registry;
    Resources fixtures{std::string(ZEPHYL_SOURCE_DIR) + "/tests/fixtures/assets"};
    // Must stay declared before scratchResources, whose initializer uses its path: members are
    // initialized in declaration order.
    testing_support::ScratchDirectory scratch;
    Resources scratchResources{scratch.Path()};
};

TEST_F(ViewLoaderTest, InstantiatesFieldsAndReferencesBeforeCreate) {
    ViewLoader loader(fixtures, registry);
    Element& parent = engine.CreateRoot("layer");
    // With one child already there, index 1 below proves that the view is appended rather than put
    // first.
    parent.CreateChild("existing");
    Element& view = loader.Instantiate("TestPanel", parent);

    EXPECT_EQ(parent.Child(1), &view);  // the last child
    auto* panel = view.GetComponent<TestPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->title, "设置");
    EXPECT_EQ(panel->count, 3);
    EXPECT_TRUE(panel->sawRefsAtCreate);
    EXPECT_EQ(panel->btn_close->label, "close");
    EXPECT_EQ(&panel->btn_close->GetElement(), view.FindPath("top/btn_close"));
    EXPECT_EQ(panel->items[1].Get(), view.FindPath("list/b"));
    EXPECT_FALSE(panel->itemTemplate->ActiveSelf());
    EXPECT_EQ(view.FindPath("top/btn_close")->Rect().sizeDelta, (Vec2{80, 80}));
}

TEST_F(ViewLoaderTest, BrokenViewsNameViewFieldAndPath) {
    struct Case {
        const char* what;
        const char* view;
        const char* expected;
    };
    // Errors in a component on the view's root name only the view, while those on a child add the
    // element, as in "view V, element 'c'". Unresolved references name the field instead, with an
    // index for lists: "zz" is the second entry, hence items[1].
    const Case cases[] = {
        {"missing path",
         R"({"name":"V","components":[{"type":"TestPanel","btn_close":"top/nothing"}],"children":[{"name":"top"}]})",
         "view V: field btn_close: no element at path 'top/nothing'"},
        {"mistyped reference",
         R"({"name":"V","components":[{"type":"TestPanel","btn_close":"top"}],"children":[{"name":"top"}]})",
         "view V: field btn_close: element at path 'top' has no Marker"},
        {"missing list member",
         R"({"name":"V","components":[{"type":"TestPanel","items":["a","zz"]}],"children":[{"name":"a"}]})",
         "view V: field items[1]: no element at path 'zz'"},
        {"unknown member",
         R"({"name":"V","children":[{"name":"c","components":[{"type":"Marker","lable":"x"}]}]})",
         "view V, element 'c': Marker has no member 'lable'"},
        {"wrong value type", R"({"name":"V","components":[{"type":"TestPanel","count":"three"}]})",
         "view V: TestPanel.count: expected an integer"},
        {"value the component rejects",
         R"({"name":"V","children":[{"name":"c","components":[{"type":"Picky","mode":"wild"}]}]})",
         "view V, element 'c': Picky: mode: unknown value 'wild'"},
        {"unknown component type", R"({"name":"V","components":[{"type":"Nope"}]})",
         "view V: unknown component type 'Nope'"},
    };
    for (const Case& c : cases) EXPECT_EQ(ErrorOf("V", c.view), c.expected) << c.what;
    EXPECT_EQ(engine.Scene().ChildCount(), 0u);  // a failed view leaves nothing behind
}

TEST_F(ViewLoaderTest, ThemeValuesStandForTheirNames) {
    // The theme file lies at the top of the assets folder, next to prefab. A value of "@count" is
    // replaced by the theme's count, here the integer 7, before the field is read, so it still has
    // to suit the field's type.
    std::ofstream(scratch / "theme.json") << R"({"accent":"#646AFE","count":7})";
    ViewLoader loader = LoaderWith(
        "Themed", R"({"name":"Themed","components":[{"type":"TestPanel","count":"@count"}]})");
    Element& view = loader.Instantiate("Themed", engine.Scene());
    EXPECT_EQ(view.GetComponent<TestPanel>()->count, 7);
    EXPECT_EQ(
        ErrorOf("Bad", R"({"name":"Bad","components":[{"type":"TestPanel","count":"@nope"}]})"),
        "view Bad: TestPanel.count: no theme value @nope");
}

TEST_F(ViewLoaderTest, MissingViewFileIsNamed) {
    ViewLoader loader(fixtures, registry);
    EXPECT_FALSE(loader.HasView("Nothing"));
    try {
        loader.Instantiate("Nothing", engine.Scene());
        // Reached only if nothing was thrown. The try block is used because the message is checked
        // as well as the type.
        FAIL();
    } catch (const ViewError& e) {
        EXPECT_STREQ(e.what(), "view Nothing: no stored view prefab/Nothing.json");
    }
}

TEST_F(ViewLoaderTest, CloneCopiesLiveStateAndRemapsInnerReferences) {
    ViewLoader loader(fixtures, registry);
    Element& outsider = engine.CreateRoot("outsider");
    Element& view = loader.Instantiate("TestPanel", engine.Scene());
    Element& source = *view.FindPath("top");
    Marker& close = *source.FindPath("btn_close")->GetComponent<Marker>();
    close.label = "changed at run time";
    close.partner = &close;     // inside the cloned subtree
    close.outside = &outsider;  // outside it
    source.SetAnchoredPosition({1, 2});
    // Made at run time by a component (of a type the registry does not know), so left out.
    Element& made = source.CreateChild("made at run time");
    // The transient mark is what keeps this child out of the copies.
    made.SetTransient(true);
    made.AddComponent<Unregistered>();

    // A clone, and copies of one description made twice, are alike.
    const ViewLoader::Copies copies = loader.CopiesOf(source);
    close.label = "changed after it was described";
    // A braced list is evaluated from left to right, so the clone is made first and the second
    // MakeUnder last. The last-child check below relies on that order.
    std::vector<Element*> copiesMade{&loader.Clone(source, view), &copies.MakeUnder(view),
                                     &copies.MakeUnder(view)};
    for (Element* copy : copiesMade) {
        EXPECT_EQ(copy->FindChild("made at run time"), nullptr);
        Marker& copied = *copy->FindPath("btn_close")->GetComponent<Marker>();
        EXPECT_NE(&copied, &close);
        // A reference inside the subtree must lead to the copy's own marker, not back to the
        // source, while one that leads outside keeps its target.
        EXPECT_EQ(copied.partner.Get(), &copied);
        EXPECT_EQ(copied.outside.Get(), &outsider);
        EXPECT_EQ(copy->Rect().anchoredPosition, (Vec2{1, 2}));
    }
    EXPECT_EQ(view.Child(view.ChildCount() - 1), copiesMade.back());
    EXPECT_EQ(copiesMade[0]->FindPath("btn_close")->GetComponent<Marker>()->label,
              "changed after it was described");
    EXPECT_EQ(copiesMade[1]->FindPath("btn_close")->GetComponent<Marker>()->label,
              "changed at run time");

    // What the description refers to outside it must still be there.
    outsider.Destroy();
    // Destroy only marks the element; the step removes it. The description then holds a reference
    // to something gone, and MakeUnder throws instead of making a copy with an empty reference.
    engine.Step(0.1f);
    EXPECT_THROW(copies.MakeUnder(view), std::logic_error);
}

}  // namespace
}  // namespace zephyl::engine
