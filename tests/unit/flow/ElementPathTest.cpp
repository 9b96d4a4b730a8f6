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
    old.Destroy();
    Element& fresh = engine.Scene().Child(0)->CreateChild("PhoneLoginpanel");
    EXPECT_EQ(At("PhoneLoginpanel").element, &fresh);
    engine.Step(1.0f / 60);
    EXPECT_EQ(At("PhoneLoginpanel").element, &fresh);
}

}  // namespace
}  // namespace zephyl::flow
