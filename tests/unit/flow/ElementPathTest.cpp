/*
 * Resolves textual element paths against the fixture's login screen and compares the element
 * found, or the problem reported, with a table. A path is parsed first and then walked from the
 * scene's root, through component fields or descendants, or by a control's role and visible label.
 * Flow scripts use the same paths, so the last test also checks quoting in a script line.
 */
#include <gtest/gtest.h>

#include "FlowFixture.h"
#include "platform/flow/ElementPath.h"

namespace zephyl::flow {
namespace {

using engine::Element;
using testing_support::FlowFixture;

class ElementPathTest : public FlowFixture {
protected:
    Resolution At(const std::string& path) {
        return Resolve(engine.Scene(), ElementPath::Parse(path));
    }
    // Turns success and failure alike into one string, so both fit in the same table of cases.
    std::string PathTo(const std::string& path) {
        const Resolution r = At(path);
        return r.element ? r.element->PathFrom(engine.Scene()) : "problem: " + r.problem;
    }
};

TEST_F(ElementPathTest, SegmentsFollowFieldsThenDescendants) {
    struct Case {
        const char* path;
        const char* result;
    };
    // A segment may name a field, so btn_getcode leads to the element called getcode. List indexes
    // start at 0: with 3 items, [2] gives box2 and [3] is out of range.
    const Case cases[] = {
        {"UIRoot", "UIRoot"},
        {"PhoneLoginpanel", "UIRoot/PhoneLoginpanel"},  // a screen anywhere below the top
        {"PhoneLoginpanel/btn_getcode", "UIRoot/PhoneLoginpanel/getcode"},
        {"PhoneLoginpanel/inputedOtpList[2]", "UIRoot/PhoneLoginpanel/box2"},
        {"PhoneLoginpanel/title", "UIRoot/PhoneLoginpanel/page/title"},  // depth-first descendant
        {"UIRoot/getcode", "UIRoot/PhoneLoginpanel/getcode"},
        {"Nowhere", "problem: no element named 'Nowhere'"},
        {"PhoneLoginpanel/btn_nothing",
         "problem: 'PhoneLoginpanel' has no field or descendant 'btn_nothing'"},
        {"PhoneLoginpanel/inputedOtpList[3]",
         "problem: list field inputedOtpList of 'PhoneLoginpanel' has 3 items"},
        {"PhoneLoginpanel/btn_getcode[0]",
         "problem: 'PhoneLoginpanel' has no list field 'btn_getcode'"},
        {"PhoneLoginpanel/unset", "problem: field unset of 'PhoneLoginpanel' is empty"},
        {"PhoneLoginpanel/inputedOtpList[1]/x",
         "problem: 'PhoneLoginpanel/inputedOtpList[1]' has no field or descendant 'x'"},
    };
    for (const Case& c : cases) EXPECT_EQ(PathTo(c.path), c.result) << c.path;
}

TEST_F(ElementPathTest, ElementsBeingDestroyedAreNotFound) {
    Element& old = *screen;
    // The old screen stays in the tree until the next step, so for now two elements share the name
    // and the lookup has to pass over the dying one.
    old.Destroy();
    Element& fresh = engine.Scene().Child(0)->CreateChild("PhoneLoginpanel");
    EXPECT_EQ(At("PhoneLoginpanel").element, &fresh);
    // Destruction finishes here, after which old and screen must not be used.
    engine.Step(1.0f / 60);
    EXPECT_EQ(At("PhoneLoginpanel").element, &fresh);
}

TEST_F(ElementPathTest, AControlIsNamedByItsRoleAndLabel) {
    auto labelled = [&](Element& button, const char* label) {
        Box(button, "label", {300, 100}, {}).AddComponent<ui::Text>().SetText(label);
    };
    labelled(*screen->FindChild("getcode"), "获取验证码");
    for (const char* name : {"first", "second"}) {
        // The offsets lie 200 apart and the buttons are 100 high, so the two do not cover each
        // other.
        Element& again = Box(*screen, name, {300, 100}, {0, name[0] == 'f' ? -300.0f : -500.0f});
        again.AddComponent<ui::Image>();
        again.AddComponent<ui::Button>();
        labelled(again, "重新发送 60s");
    }
    engine.Step(1.0f / 60);
    struct Case {
        const char* path;
        const char* result;
    };
    // "重新发送" matches the text "重新发送 60s" up to the space, but "重新" stops inside a word and finds
    // nothing. When two controls match, both paths are reported rather than one being picked.
    const Case cases[] = {
        {R"(button "获取验证码")", "UIRoot/PhoneLoginpanel/getcode"},
        {R"(toggle "获取验证码")", R"(problem: no toggle "获取验证码" is shown)"},
        {R"(button "重新")", R"(problem: no button "重新" is shown)"},  // a word is no text
        {R"(button "重新发送")",
         R"(problem: button "重新发送" is both 'UIRoot/PhoneLoginpanel/first' and )"
         R"('UIRoot/PhoneLoginpanel/second')"},
    };
    for (const Case& c : cases) EXPECT_EQ(PathTo(c.path), c.result) << c.path;
}

TEST_F(ElementPathTest, AFlowWritesALabelAsTheWordAfterItsRole) {
    // One line that cannot be parsed makes the whole script unusable, which is a different result
    // from a failed expectation.
    EXPECT_EQ(Run("expect-visible button 获取验证码\n"
                  "expect-visible button \"获取 \\\"验证码\\\"\"\n"
                  "expect-visible button \"\"\n"),
              kFlowUnusable);
    EXPECT_NE(Report().find("line 3: bad path: an empty label in 'button \"\"'"), std::string::npos)
        << Report();
    // The label holds quotes and ends in a backslash, which would swallow the closing quote if it
    // were not escaped. Writing and parsing must give back the same label.
    const ElementPath quoted = ElementPath::Parse(ElementPath::TextByLabel("button", R"(a "b" \)"));
    ASSERT_TRUE(quoted.ByLabel());
    EXPECT_EQ(quoted.ByLabel()->label, R"(a "b" \)");
}

}  // namespace
}  // namespace zephyl::flow
