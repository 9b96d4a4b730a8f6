/*
 * Runs the keyboard activation screen in the started app against a test host. The host's answers
 * to two questions, whether the keyboard is enabled and whether it is selected, decide which of
 * two step buttons can be pressed. The screen asks when first shown, on each status event and from
 * a timed poll, and closes itself once both are done. A test sets the answers, lets the screen ask
 * again by raising the event or stepping frames, then checks buttons, open screens, host calls and
 * closings.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "AppScreensFixture.h"
#include "core/EventIds.h"
#include "core/GameEventManager.h"
#include "platform/engine/Element.h"
#include "platform/ui/Button.h"
#include "screenmanager/UIManager.h"

namespace zephyl {
namespace {

using Names = std::vector<std::string>;

// Serves as the name to open, as the root of the button paths and as the name the closing event
// reports.
constexpr const char* kActivationScreen = "OpenKeyBoardpanel";

// A listener of the status event that always fails.
class FailingListener final : public engine::Lifetime {
public:
    void OnEvent(EventSender /*sender*/, const EventArgs* /*args*/) {
        throw std::runtime_error("listener failed");
    }
};

// The app started with a stored credential, so no other screen is open; the host answers the
// two keyboard questions from what a test sets (nothing at all unless it sets them).
class OpenKeyBoardpanelTest : public testing_support::AppScreensFixture {
protected:
    // The credential must be stored before the start, or another screen would be open. The
    // recorder subscribes after it, so it holds just the closings of the test itself.
    OpenKeyBoardpanelTest() {
        preferences.Set("Authorization", "Bearer t");
        StartOnScreen();
        closings.Subscribe();
    }

    // Changes what the host will say, not the screen, which shows it after its next question. An
    // empty value removes the answer, which differs from answering "0".
    void HostReports(std::optional<std::string> enabled, std::optional<std::string> selected) {
        Answer("isKeyboardEnabled", enabled);
        Answer("isKeyboardSelected", selected);
    }
    // The frame stepped here brings the first show, which has already asked once when this
    // returns; the polls are timed from there.
    void Open() {
        UIManager::instance->ShowUI(kActivationScreen, UILAYER::NOTICE);
        Step();
    }
    // Listeners run within the call, so tests check the buttons right after it without stepping a
    // frame.
    static void RaiseStatusChange() {
        GameEventManager::instance->DispatchEvent(EventId::KEYBOARDSTATUS_CHANGE, nullptr, nullptr);
    }
    // False for a missing element as well, so a false result alone does not prove that the button
    // is there. An element that is found must have a Button.
    bool Interactable(const std::string& button) {
        engine::Element* element = Find(std::string(kActivationScreen) + "/" + button);
        return element && element->GetComponent<ui::Button>()->IsInteractable();
    }
    Names Notice() { return ScreensIn("NOTICE"); }
    // One question of the pair stands for a whole round of asking.
    std::size_t Asked() { return host.CallsOf("isKeyboardEnabled").size(); }

    testing_support::EventRecorder closings{"UIEVENT_CLOSE_UI"};

private:
    void Answer(const std::string& method, const std::optional<std::string>& answer) {
        if (answer)
            host.answers[method] = *answer;
        else
            host.answers.erase(method);
    }
};

TEST_F(OpenKeyBoardpanelTest, FirstShowSetsTheTextsAndTheStepsFromTheHostsAnswers) {
    Open();
    EXPECT_EQ(TextAt("OpenKeyBoardpanel/btn_enable_text"), "第一步 启动Zephyl键盘");
    EXPECT_EQ(TextAt("OpenKeyBoardpanel/btn_select_text"), "第二步 选择Zephyl键盘");
    EXPECT_EQ(TextAt("OpenKeyBoardpanel/title_text"), "用Zephyl键盘，谈甜甜恋爱");
    EXPECT_EQ(Asked(), 1u);
    EXPECT_EQ(host.CallsOf("isKeyboardSelected").size(), 1u);
    // No answers are set, and silence counts as not enabled: step one is due.
    EXPECT_TRUE(Interactable("btn_enable"));
    EXPECT_FALSE(Interactable("btn_select"));
}

TEST_F(OpenKeyBoardpanelTest, EachStatusChangeAsksAfreshAndShowsTheStepToTake) {
    struct Case {
        const char* what;
        std::optional<std::string> enabled;
        std::optional<std::string> selected;
        bool enableStep;
        bool selectStep;
    };
    // Only the exact text "1" means yes, so "true" does not. As long as the keyboard is not
    // enabled, step one is due whatever the second answer says. Both "1" is left out because that
    // closes the screen.
    const Case cases[] = {
        {"nothing done", "0", "0", true, false},
        {"enabled only", "1", "0", false, true},
        {"selected but not enabled", "0", "1", true, false},
        {"an answer other than 1", "true", "1", true, false},
        {"no answer at all", std::nullopt, std::nullopt, true, false},
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HostReports(c.enabled, c.selected);
        // Taken anew per row since the count runs on. No frame passes in this loop, so the poll
        // cannot add to it.
        const std::size_t before = Asked();
        RaiseStatusChange();
        EXPECT_EQ(Asked(), before + 1);
        EXPECT_EQ(Interactable("btn_enable"), c.enableStep);
        EXPECT_EQ(Interactable("btn_select"), c.selectStep);
        EXPECT_EQ(Notice(), Names({kActivationScreen}));
    }
    // Back from "enabled" to nothing: step one again.
    HostReports("1", "0");
    RaiseStatusChange();
    HostReports("0", "0");
    RaiseStatusChange();
    EXPECT_TRUE(Interactable("btn_enable"));
    EXPECT_FALSE(Interactable("btn_select"));
}

TEST_F(OpenKeyBoardpanelTest, ThePollAsksEveryThreeTenthsOfASecond) {
    Open();
    // Polls fall due at 0.3 s and 0.6 s, frames 18 and 36. The checks at frames 16, 20, 34 and 38
    // keep two frames away on either side, so that rounding of the frame time does not matter.
    Step(16);  // 0.27 s after the first show
    EXPECT_EQ(Asked(), 1u);
    Step(4);  // 0.33 s
    EXPECT_EQ(Asked(), 2u);
    Step(14);  // 0.57 s
    EXPECT_EQ(Asked(), 2u);
    Step(4);
    EXPECT_EQ(Asked(), 3u);
}

TEST_F(OpenKeyBoardpanelTest, AReadyKeyboardShowsStepTwoForOnePollThenTheScreenClosesItself) {
    HostReports("1", "1");
    // The first show does not close even when all is done: step one is shown as finished and step
    // two can still be pressed.
    Open();
    EXPECT_FALSE(Interactable("btn_enable"));
    EXPECT_TRUE(Interactable("btn_select"));
    Step(16);
    EXPECT_EQ(Notice(), Names({kActivationScreen}));
    // Frame 20 lies past the first poll, which finds both answers "1" and closes the screen, once.
    Step(4);
    EXPECT_EQ(Notice(), Names({}));
    EXPECT_EQ(closings.seen, Names({kActivationScreen}));
}

TEST_F(OpenKeyBoardpanelTest, TheStepButtonsSendTheUserToTheHostOnlyWhileTheirStepIsDue) {
    Open();
    // The step that is not due: this tap must reach no host method, as the count of 0 below shows.
    Tap("OpenKeyBoardpanel/btn_select");
    Tap("OpenKeyBoardpanel/btn_enable");
    EXPECT_EQ(host.CallsOf("enableKeyBoard").size(), 1u);
    EXPECT_EQ(host.CallsOf("selectKeyBoard").size(), 0u);
    HostReports("1", "0");
    RaiseStatusChange();
    // The roles are now swapped. The counts are totals, so enableKeyBoard staying at 1 means that
    // this tap did nothing.
    Tap("OpenKeyBoardpanel/btn_enable");
    Tap("OpenKeyBoardpanel/btn_select");
    EXPECT_EQ(host.CallsOf("enableKeyBoard").size(), 1u);
    EXPECT_EQ(host.CallsOf("selectKeyBoard").size(), 1u);
}

TEST_F(OpenKeyBoardpanelTest, TheCloseButtonClosesWithoutAskingTheHostAndEverythingStops) {
    Open();
    // Counts calls of every host method, so it covers both the tap on close and the second that
    // follows, in which a living screen would have polled about three times.
    const std::size_t asked = host.calls.size();
    Tap("OpenKeyBoardpanel/btn_close");
    EXPECT_EQ(Notice(), Names({}));
    EXPECT_EQ(closings.seen, Names({kActivationScreen}));
    // Destroyed: neither its poll nor another raiser reaches it any more.
    RaiseStatusChange();
    Step(60);
    EXPECT_EQ(host.calls.size(), asked);
}

TEST_F(OpenKeyBoardpanelTest, AScreenThatClosedItselfLeavesOneOpenedInTheSameFrameAlone) {
    HostReports("1", "1");
    Open();
    RaiseStatusChange();  // closes; the element lives until the end of the frame
    UIManager::instance->ShowUI(kActivationScreen, UILAYER::NOTICE);
    // The screen closed above may still hear this. Closing again would put a second name into
    // closings and could take away the new screen, which has the same name.
    RaiseStatusChange();
    // One frame and no more: with both answers "1" the new screen would close itself at its own
    // first poll.
    Step();
    EXPECT_EQ(Notice(), Names({kActivationScreen}));
    EXPECT_EQ(closings.seen, Names({kActivationScreen}));
}

TEST_F(OpenKeyBoardpanelTest, AFailingListenerOfTheStatusDoesNotEndThePoll) {
    Open();
    FailingListener failing;
    GameEventManager::instance->AddEventListener(EventId::KEYBOARDSTATUS_CHANGE,
                                                 {&failing, &FailingListener::OnEvent});
    // Nothing here raises the event by hand, so the errors checked below come from the poll, which
    // raises it itself. The first 20 frames hold one poll with the failing listener, the next 20
    // another; with the first show that makes three questions.
    Step(20);
    HostReports("1", "0");
    Step(20);
    EXPECT_EQ(Asked(), 3u);
    // The poll after the failure also brought the new answer to the screen, not just the question
    // to the host.
    EXPECT_FALSE(Interactable("btn_enable"));
    EXPECT_FALSE(Errors().empty());
    // The manager outlasts this local listener, so it is taken out before it goes, with the same
    // object and method it was added with.
    GameEventManager::instance->RemoveEventListener(EventId::KEYBOARDSTATUS_CHANGE,
                                                    {&failing, &FailingListener::OnEvent});
}

}  // namespace
}  // namespace zephyl
