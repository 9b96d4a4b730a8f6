/*
 * Checks the flow commands that the app adds to the UI toolkit's, mostly by running short flow
 * texts and searching the report for its verdicts. The fixture joins a runtime, a driver on that
 * runtime's engine and a registry holding both sets of commands; Run passes a text through them
 * and returns what was printed. One test works on the registry alone, comparing it with a second
 * one filled without a runtime. Line numbers and totals in the expected reports count the lines of
 * the flow text, so editing a flow means recounting them.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "AppRuntimeFixture.h"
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

    // Declared before the driver because the driver is built from this runtime's engine and views,
    // and is destroyed before it.
    AppRuntime runtime;
    flow::FlowDriver driver;
    flow::CommandRegistry commands;
};

// A command as the reference shows it: its usage, whether it waits and its section's title.
std::vector<std::string> Described(const flow::CommandRegistry& language) {
    // The list keeps the order of registration, so comparing two of them also compares the order
    // of the commands.
    std::vector<std::string> described;
    for (const flow::RegisteredCommand& command : language.Commands())
        described.push_back(language.Sections()[command.section].title + ": " +
                            command.description.grammar.Usage() +
                            (command.expectation ? " (waits)" : ""));
    return described;
}

TEST_F(AppFlowCommandsTest, TheLanguageIsTheSameWithAndWithoutTheApp) {
    Screenshots screenshots("", "");
    // Added last here and below, since a different order would make the two descriptions unequal.
    AddScreenshotCommand(commands, screenshots);
    flow::CommandRegistry withoutTheApp;
    flow::AddToolkitCommands(withoutTheApp);
    AddCommandsNeedingTheApp(withoutTheApp);
    AddScreenshotCommand(withoutTheApp, screenshots);
    EXPECT_EQ(Described(withoutTheApp), Described(commands));
    for (const flow::CommandRegistry* language : {&commands, &withoutTheApp}) {
        // Each example is a line its command takes, among every other command of the language.
        for (const flow::RegisteredCommand& command : language->Commands()) {
            const std::string& example = command.description.example;
            EXPECT_NO_THROW(flow::ParseFlow(example, *language)) << example;
        }
        // These lines must already fail in the parser, which is given only the text and the
        // language, so neither registry needs a running app to refuse them.
        for (const char* bad : {"pause now", "expect-open A B C", "type-sms-code A//b 138"})
            EXPECT_THROW(flow::ParseFlow(bad, *language), flow::FlowParseError) << bad;
    }
}

TEST_F(AppFlowCommandsTest, ExpectToastSeesEachRisingToastUntilItIsDestroyed) {
    // Runs the app for a moment before UIManager::instance is used; ASSERT ends the test here if
    // even that flow fails.
    ASSERT_NE(Run("wait 0.1\n").find("1 passed, 0 failed"), std::string::npos);
    for (const char* text : {"已复制", "网络异常", "请先输入举报理由"})
        UIManager::instance->ShowTips(text);
    // The toasts are looked for in another order than they were shown, so the first one must still
    // be found after the later two. After the wait it must be gone, and the short timeout keeps
    // that last line from waiting long. The wait and timeout lines count as passed too, which
    // gives five passes and one failure.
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
    // The quotes keep the number together as one argument, so the refusal is about the space
    // inside it.
    const std::string report = Run("type-sms-code PhoneLoginpanel/otpNumberInput '139 0013'\n");
    EXPECT_NE(report.find("a phone number is digits only"), std::string::npos) << report;
}

TEST_F(AppFlowCommandsTest, ExpectServerUpdateRefusesWhatItCannotAskOrCompare) {
    // Each row breaks one argument: a device with a space, a pointer without its leading slash, a
    // bare word where JSON needs quotes, a minimum above the maximum, or a count that is no
    // number. The texts are searched for as substrings, so a row may give only the start of its
    // message.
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
        // The short timeout comes first so that a line wrongly accepted would give up soon, and
        // the loop would go on to the remaining rows.
        const std::string report = Run(std::string("timeout 0.1\n") + c.line + "\n");
        EXPECT_NE(report.find(c.problem), std::string::npos) << report;
    }
}

}  // namespace
}  // namespace zephyl::app
