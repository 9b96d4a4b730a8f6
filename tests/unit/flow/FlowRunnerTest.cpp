/*
 * Runs whole flows against the fixture's screen and checks three things together: the status
 * returned, the report text, and the effect on the engine, such as clicks and frames used. Time
 * here is virtual, at 60 frames a second, so a timeout or a wait can be checked as an exact frame
 * count. The status separates a flow that ran and failed from one that could not be parsed, where
 * no command runs. Frame counts add up over the Run calls of one test, so later numbers include
 * earlier runs.
 */
#include <gtest/gtest.h>

#include "FlowFixture.h"
#include "platform/flow/FlowRunner.h"

namespace zephyl::flow {
namespace {

using testing_support::FlowFixture;

// Changes its text once a second of frame time has passed.
class LateTitle : public engine::Component {
protected:
    // Must sit on an element that also has a Text, since the component found is used without a
    // check. The text is set again in the frames after the first second, which changes nothing
    // more.
    void OnFrame(float dt) override {
        elapsed_ += dt;
        if (elapsed_ >= 1.0f) GetElement().GetComponent<ui::Text>()->SetText("已发送");
    }

private:
    float elapsed_ = 0;
};

class FlowRunnerTest : public FlowFixture {
protected:
    // Counts clicks that really reach the button, so tests can tell a tap that ran from one that
    // was merely reported.
    FlowRunnerTest() {
        screen->FindPath("getcode")->GetComponent<ui::Button>()->onClick.AddListener(
            [this] { ++clicks; });
    }
    int clicks = 0;
};

TEST_F(FlowRunnerTest, ReportsEachCommandAndStopsAtTheFirstFailure) {
    EXPECT_EQ(Run("tap PhoneLoginpanel/btn_getcode\n"
                  "timeout 0.5\n"
                  "expect-text PhoneLoginpanel/title \"别的\"   # wrong\n"
                  "tap PhoneLoginpanel/btn_getcode\n"),
              kFlowFailed);
    EXPECT_EQ(Report(),
              "ok   line 1: tap PhoneLoginpanel/btn_getcode\n"
              "ok   line 2: timeout 0.5\n"
              "FAIL line 3: expect-text PhoneLoginpanel/title \"别的\"   # wrong -> found "
              "\"手机号登录\"\n"
              "2 passed, 1 failed\n");
    EXPECT_EQ(clicks, 1);
}

TEST_F(FlowRunnerTest, ExpectationsWaitUpToTheTimeout) {
    screen->FindPath("page/title")->AddComponent<LateTitle>();
    // The title changes after about 60 frames, but 0.5 seconds allows 30, so this run has to give
    // up.
    EXPECT_EQ(Run("timeout 0.5\nexpect-text PhoneLoginpanel/title 已发送"), kFlowFailed);
    EXPECT_EQ(engine.Frame(), 30u);  // half a second of frames, then it gave up
    // LateTitle keeps the half second it has already counted, so about 30 more frames suffice;
    // waiting out the full 2 seconds would bring the total to about 150.
    EXPECT_EQ(Run("timeout 2\nexpect-text PhoneLoginpanel/title 已发送"), kFlowPassed);
    EXPECT_LT(engine.Frame(), 70u);  // passed as soon as the text changed, not after the timeout
    EXPECT_EQ(Report(),
              "ok   line 1: timeout 2\nok   line 2: expect-text PhoneLoginpanel/title 已发送\n2 "
              "passed, 0 failed\n");
}

TEST_F(FlowRunnerTest, ExpectTextContainingLooksForAPartOfTheShownText) {
    struct Case {
        const char* line;
        const char* found;  // null when it passes
    };
    const Case cases[] = {
        {"expect-text-containing PhoneLoginpanel/title 登录", nullptr},
        {"expect-text-containing PhoneLoginpanel/title 手机号登录", nullptr},
        {"expect-text-containing PhoneLoginpanel/title 密码", "found \"手机号登录\""},
        {"expect-text-containing PhoneLoginpanel/getcode 登录", "'getcode' shows no text"},
    };
    for (const Case& c : cases) {
        // A short timeout keeps the failing cases to a few frames, as an expectation that does not
        // hold is retried until then.
        const int status = Run(std::string("timeout 0.1\n") + c.line);
        EXPECT_EQ(status, c.found ? kFlowFailed : kFlowPassed) << c.line;
        if (!c.found) continue;
        EXPECT_NE(Report().find(std::string("-> ") + c.found + "\n"), std::string::npos)
            << Report();
    }
}

TEST_F(FlowRunnerTest, ActionsOnHiddenOrCoveredElementsFailWithTheReason) {
    screen->FindPath("getcode")->SetActive(false);
    EXPECT_EQ(Run("timeout 0.1\ntap PhoneLoginpanel/btn_getcode"), kFlowFailed);
    EXPECT_NE(Report().find("-> not visible: it is inactive\n"), std::string::npos) << Report();
    // Hidden covers both an element that is inactive and a path that leads to nothing.
    EXPECT_EQ(Run("expect-hidden PhoneLoginpanel/btn_getcode\nexpect-hidden PhoneLoginpanel/gone"),
              kFlowPassed);
    EXPECT_EQ(clicks, 0);
}

TEST_F(FlowRunnerTest, CommandsOfOtherLayersRunThroughTheHandlersTheyRegistered) {
    // The app's commands are the app's to register: the toolkit alone does not know them.
    EXPECT_EQ(Run("expect-open Vippanel"), kFlowUnusable);
    EXPECT_EQ(Report(), "ERROR line 1: unknown command \"expect-open\"\n0 passed, 0 failed\n");

    int checks = 0;
    commands.AddExpectation(
        {{"expect-ready THING [WHERE]"}, "THING is ready", "expect-ready Vippanel"},
        [&](FlowDriver&, const FlowCommand& command) {
            // Fails on the first two calls and passes on the third, so a final count of 3 also
            // shows that the runner stops asking once it passes.
            ++checks;
            return checks >= 3 ? Outcome::Pass() : Outcome::Fail(command.args[0] + " is not ready");
        });
    commands.AddAction({{"start-again"}, "starts again", "start-again"},
                       [](FlowDriver&, const FlowCommand&) -> Outcome {
                           // An exception from a handler becomes that command's failure, with its
                           // message as the reason, and does not escape Run.
                           throw std::runtime_error("the app could not start again");
                       });
    EXPECT_EQ(Run("expect-ready Vippanel UI_MIDLE\nstart-again"), kFlowFailed);
    EXPECT_EQ(checks, 3);  // the expectation was repeated frame by frame
    EXPECT_NE(Report().find("FAIL line 2: start-again -> the app could not start again\n"),
              std::string::npos);
}

TEST_F(FlowRunnerTest, AnUnavailableExpectationFailsAtOnce) {
    commands.AddUnavailable({{"expect-open SCREEN"}, "the screen is open", "expect-open Vippanel"},
                            true, "expect-open needs the app");
    EXPECT_EQ(Run("expect-open Vippanel"), kFlowFailed);
    EXPECT_NE(Report().find("FAIL line 1: expect-open Vippanel -> expect-open needs the app\n"),
              std::string::npos)
        << Report();
    EXPECT_EQ(engine.Frame(), 0u);  // not a frame of the timeout waited out
}

// The text is parsed as a whole before anything runs, so the faulty second line keeps the valid
// tap on the first from happening.
TEST_F(FlowRunnerTest, AFlowThatCannotBeParsedRunsNothing) {
    EXPECT_EQ(Run("tap PhoneLoginpanel/btn_getcode\ntap\n"), kFlowUnusable);
    EXPECT_EQ(
        Report(),
        "ERROR line 2: wrong number of arguments: usage is \"tap PATH\"\n0 passed, 0 failed\n");
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(engine.Frame(), 0u);
}

TEST_F(FlowRunnerTest, WaitStepsVirtualTime) {
    EXPECT_EQ(Run("wait 0.5\nwait 0"), kFlowPassed);
    // Half a second at 60 frames a second is 30 frames, and wait 0 adds none.
    EXPECT_EQ(engine.Frame(), 30u);
    EXPECT_NEAR(engine.Time(), 0.5, 1e-6);
}

TEST_F(FlowRunnerTest, AMessageReachesTheNamedElementsHandlerInTheNextFrame) {
    std::vector<std::string> heard;
    screen->GetComponent<testing_support::LoginScreen>()->OnMessage(
        "CheckKeyboard", [&](std::string_view text) { heard.emplace_back(text); });
    EXPECT_EQ(Run("message PhoneLoginpanel CheckKeyboard\nmessage PhoneLoginpanel CheckKeyboard x"),
              kFlowPassed);
    // A message given without text reaches the handler as an empty string.
    EXPECT_EQ(heard, (std::vector<std::string>{"", "x"}));

    // An inactive element cannot receive messages: the command fails and the handler is not
    // called, so heard stays at two.
    screen->SetActive(false);
    EXPECT_EQ(Run("message PhoneLoginpanel CheckKeyboard"), kFlowFailed);
    EXPECT_NE(Report().find("no active element named 'PhoneLoginpanel'"), std::string::npos);
    EXPECT_EQ(heard.size(), 2u);
}

}  // namespace
}  // namespace zephyl::flow
