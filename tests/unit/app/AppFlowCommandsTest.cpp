#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "AppRuntimeFixture.h"
#include "EveryToolkitCommand.h"
#include "app/AppCommands.h"
#include "app/AppRuntime.h"
#include "app/Screenshots.h"
#include "platform/flow/CommandRegistry.h"
#include "platform/flow/FlowDriver.h"
#include "platform/flow/FlowParser.h"
#include "platform/flow/FlowRunner.h"
#include "platform/flow/ToolkitCommands.h"
#include "screenmanager/UIManager.h"

namespace zephyl::app {
namespace {

// The app's flow commands on a runtime whose server address nobody answers.
class AppFlowCommandsTest : public testing_support::AppRuntimeFixture {
protected:
    AppFlowCommandsTest() : runtime(Options()), driver(runtime.Engine(), &runtime.Views()) {
        flow::AddToolkitCommands(commands);
        AddAppCommands(commands, runtime);
    }

    // Runs the flow text and answers its report.
    std::string Run(const std::string& text) {
        std::ostringstream out;
        flow::RunFlowText(text, driver, commands, out);
        return out.str();
    }

    AppRuntime runtime;
    flow::FlowDriver driver;
    flow::CommandRegistry commands;
};

// Every command of the app's own with arguments it takes, after the toolkit's. The toolkit, the app
// and the screenshots register their own; a run without the app knows the same language.
const std::string kEveryCommand =
    std::string(testing_support::kEveryToolkitCommand) + R"(expect-open Vippanel UI_MIDLE
expect-open Vippanel
expect-closed Vippanel
expect-front Vippanel
expect-store DATAKEY_TOKEN absent
expect-toast "请先输入举报理由"
expect-event EVENT_GETOAID_CALLBACK
expect-event EVENT_GETOAID_CALLBACK text
host-callback onGetOAID abc
host-set keyboardEnabled true
expect-host-call copyTextToClipboard "hi"
expect-host-call getAndroidId
expect-no-host-call openLoginAuth
type-sms-code V/code 13800138000
type-wrong-sms-code V/code 13800138000
expect-no-request /account/api/v1/acc/login
expect-server-update dev-1 /body/myself/gender 1
expect-server-updates dev-1 /body/intimacy 3 4
expect-server-chat dev-1 /body/content '"在吗"'
expect-server-chats dev-1 1 1
refuse-next-chat dev-1
reply-next-chat dev-1 很长的回复 200
retitle dev-1 很长的标题 10
show-corpus dev-1
lengthen-lists dev-1 1000
server-fault dev-1 /applet/api/v1/* delay 1500 2
server-fault dev-1 /account/api/v1/user/update status-500
name-user dev-1 小满
expect-account-id V/name dev-1
expect-account-id V/uid dev-1 "UID ："
pause
resume
back
restart
screenshot out.png)";

TEST_F(AppFlowCommandsTest, TheLanguageIsTheSameWithAndWithoutTheApp) {
    Screenshots screenshots("", "");
    AddScreenshotCommand(commands, screenshots);
    flow::CommandRegistry withoutTheApp;
    flow::AddToolkitCommands(withoutTheApp);
    AddCommandsNeedingTheApp(withoutTheApp);
    AddScreenshotCommand(withoutTheApp, screenshots);
    for (const flow::CommandRegistry* language : {&commands, &withoutTheApp}) {
        EXPECT_EQ(flow::ParseFlow(kEveryCommand, *language).commands.size(),
                  testing_support::kToolkitCommandLines + 35u);
        for (const char* bad : {"pause now", "expect-open A B C", "type-sms-code A//b 138"})
            EXPECT_THROW(flow::ParseFlow(bad, *language), flow::FlowParseError) << bad;
    }
}

TEST_F(AppFlowCommandsTest, ExpectToastSeesEachRisingToastUntilItIsDestroyed) {
    ASSERT_NE(Run("wait 0.1\n").find("1 passed, 0 failed"), std::string::npos);
    for (const char* text : {"已复制", "网络异常", "请先输入举报理由"})
        UIManager::instance->ShowTips(text);
    const std::string report =
        Run("expect-toast 网络异常\nexpect-toast 请先输入举报理由\nexpect-toast 已复制\n"
            "wait 0.6\ntimeout 0.1\nexpect-toast 已复制\n");
    EXPECT_NE(report.find("FAIL line 6: expect-toast 已复制 -> no toast"), std::string::npos)
        << report;
    EXPECT_NE(report.find("5 passed, 1 failed"), std::string::npos) << report;
}

TEST_F(AppFlowCommandsTest, ExpectNoRequestFailsOnlyForAPathTheAppSentTo) {
    // Agreeing signs in by device at once; the request goes out even though nobody answers.
    const std::string report =
        Run("tap Privacypanel/btn_agree\nwait 0.5\n"
            "expect-no-request /account/api/v1/acc/captcha/obtain\n"
            "expect-no-request /account/api/v1/acc/login\n"
            "expect-no-request /account/api/v1/acc/login/device\n");
    EXPECT_NE(report.find("FAIL line 5: expect-no-request /account/api/v1/acc/login/device -> "
                          "sent 1 time"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("4 passed, 1 failed"), std::string::npos) << report;
}

TEST_F(AppFlowCommandsTest, TypeSmsCodeTakesOnlyADigitPhoneNumber) {
    const std::string report = Run("type-sms-code PhoneLoginpanel/otpNumberInput '139 0013'\n");
    EXPECT_NE(report.find("a phone number is digits only"), std::string::npos) << report;
}

TEST_F(AppFlowCommandsTest, ExpectServerUpdateRefusesWhatItCannotAskOrCompare) {
    const struct {
        const char* line;
        const char* problem;
    } cases[] = {
        {"expect-server-update 'a b' /body 1", "a device is letters, digits"},
        {"expect-server-update dev-1 body 1", "body is no JSON pointer"},
        {"expect-server-update dev-1 /body male", "male is no JSON value"},
        {"expect-server-updates dev-1 body 1 2", "body is no JSON pointer"},
        {"expect-server-updates dev-1 /body 4 3", "MIN and MAX are counts, MIN not above MAX"},
        {"expect-server-updates dev-1 /body 1 x", "MIN and MAX are counts"},
        {"expect-server-updates 'a b' /body 1 2", "a device is letters, digits"},
    };
    for (const auto& c : cases) {
        const std::string report = Run(std::string("timeout 0.1\n") + c.line + "\n");
        EXPECT_NE(report.find(c.problem), std::string::npos) << report;
    }
}

}  // namespace
}  // namespace zephyl::app
