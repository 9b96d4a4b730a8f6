/*
 * Drives keyboard focus and the printed accessibility tree through flow scripts, on a screen given
 * a labelled button and a filled text field. Each script's result code is checked together with
 * the text of its report.
 */
#include <gtest/gtest.h>

#include "FlowFixture.h"
#include "platform/ui/InputField.h"

namespace zephyl::flow {
namespace {

using engine::Element;
using testing_support::FlowFixture;

class AccessibilityCommandsTest : public FlowFixture {
protected:
    AccessibilityCommandsTest() {
        Box(*screen->FindChild("getcode"), "label", {300, 100}, {})
            .AddComponent<ui::Text>()
            .SetText("获取验证码");
        Element& phone = Box(*screen, "phone", {600, 100}, {0, 450});
        phone.AddComponent<ui::Image>();
        auto& field = phone.AddComponent<ui::InputField>();
        field.SetTextComponent(&Box(phone, "text", {600, 100}, {}).AddComponent<ui::Text>());
        field.SetText("13800138000");
        engine.Step(1.0f / 60);
    }
};

TEST_F(AccessibilityCommandsTest, KeysMoveTheRingAndTheTreeIsPrintedWithoutAFieldsText) {
    EXPECT_EQ(Run("keys tab tab\n"
                  "expect-ring button 获取验证码\n"
                  "print-tree\n"),
              kFlowPassed)
        << Report();
    // Two tabs end on the button, the second control listed. The field shows its length, 11
    // characters, in place of its content.
    EXPECT_NE(Report().find("ok   line 3: print-tree\n"
                            "    text-field \"\" [11 characters]  PhoneLoginpanel/phone\n"
                            "    button \"获取验证码\" [focused]  PhoneLoginpanel/getcode\n"),
              std::string::npos)
        << Report();
    // Typed text may be private, so it must not appear anywhere in the report.
    EXPECT_EQ(Report().find("13800138000"), std::string::npos);

    EXPECT_EQ(Run("keys escape\n"), kFlowFailed);
    EXPECT_NE(Report().find("no key \"escape\""), std::string::npos) << Report();
    // The ring stays where the first script left it, because the scripts run against the same
    // engine.
    EXPECT_EQ(Run("expect-ring PhoneLoginpanel/phone\n"), kFlowFailed);
    EXPECT_NE(Report().find("the ring is around getcode"), std::string::npos) << Report();
}

}  // namespace
}  // namespace zephyl::flow
