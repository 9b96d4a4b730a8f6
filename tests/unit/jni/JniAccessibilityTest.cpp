#include <gtest/gtest.h>

#include <string>

#include "AppScreensFixture.h"
#include "RunLoopUntil.h"
#include "TestJavaVm.h"
#include "bridge/jni/JniHost.h"
#include "platform/json/Json.h"
#include "platform/ui/UiSystem.h"

namespace zephyl::jni {
namespace {

using testing_support::RunLoopUntil;

// The app's own screens over the Java host, whose accessibility provider is the test host's
// activateLabelled: what TalkBack does when its user double-taps a control it read out.
class JniAccessibilityTest : public testing_support::AppScreensFixture {
protected:
    JniAccessibilityTest() {
        services.host = &javaHost;
        StartOnScreen();
        javaHost.Connect(Engine());
        Step(3);
    }
    std::string Java(std::string_view method, const std::vector<std::string>& args = {}) {
        return javaHost.Call(method, args).value_or("<no answer>");
    }

    JavaVM& vm = testing_support::TestJavaVm();  // before the host, which needs it
    engine::EngineLog hostLog;
    JniHost javaHost{hostLog};
};

TEST_F(JniAccessibilityTest, TheHostActivatesTheConsentsAgreeButtonByItsLabelAndTheAppGoesOn) {
    ASSERT_TRUE(Visible("Privacypanel/btn_agree"));
    const std::optional<json::Json> tree = json::Parse(Java("accessibilityTree"));
    ASSERT_TRUE(tree) << Java("accessibilityTree");
    const json::Json& nodes = (*tree)["nodes"];
    ASSERT_EQ(nodes.size(), 3u);  // the policy's text, agree and decline
    EXPECT_EQ(nodes[1]["role"], "button");
    EXPECT_EQ(nodes[1]["label"], "同意并继续");
    EXPECT_EQ(nodes[1]["actions"], json::Json::array({"activate"}));
    EXPECT_EQ(nodes[1]["bounds"].size(), 4u);

    // The focus moved twice within one frame: the host hears of the changed tree once.
    EXPECT_EQ(Java("treeChanges"), "0");
    ui::UiSystem::Of(Engine()).Input().PressKey(ui::Key::Tab);
    ui::UiSystem::Of(Engine()).Input().PressKey(ui::Key::Tab);
    Step(3);
    EXPECT_EQ(Java("treeChanges"), "1");

    EXPECT_EQ(Java("activateLabelled", {"同意并继续"}), std::to_string(nodes[1]["id"].get<int>()));
    // The host's OAID answers the agreement and the device sign-in goes out, as after a tap.
    ASSERT_TRUE(RunLoopUntil([&] { Step(); },
                             [&] { return preferences.Get("DATAKEY_OAID") == "java-oaid-0001"; }));
    EXPECT_EQ(SentPaths().front(), "/account/api/v1/acc/login/device");

    EXPECT_EQ(Java("activateLabelled", {"没有这个按钮"}), "<no answer>");
    EXPECT_TRUE(Errors().empty());
}

}  // namespace
}  // namespace zephyl::jni
