/*
 * Runs the app's toast and dialog screens through UIManager and checks them as a user would meet
 * them: by what is visible, by where things are and by what a tap does. The fixture starts the
 * app, the test asks for a toast or a dialog, and Step lets frames pass before the next tap or
 * check. Dialog callbacks write into an answers list, which shows both which one ran and how
 * often. The checks on the TIPS layer show which of the two screens are open and in what order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "AppScreensFixture.h"
#include "platform/engine/Element.h"
#include "platform/ui/Text.h"
#include "screenmanager/UIManager.h"

namespace zephyl {
namespace {

using engine::Element;
using Names = std::vector<std::string>;

constexpr float kFrame = 1.0f / 60.0f;

// The app's own toast host and dialog views, the app started with a stored credential so that no
// screen is open.
class FeedbackScreensTest : public testing_support::AppScreensFixture {
protected:
    // The credential must be stored before the app starts, or it would start as if nobody had
    // logged in.
    FeedbackScreensTest() {
        preferences.Set("Authorization", "Bearer t");
        StartOnScreen();
    }

    UIManager& Screens() { return *UIManager::instance; }

    // The toasts under the host, oldest first (the template is the first child).
    std::vector<Element*> Toasts() {
        std::vector<Element*> toasts;
        // With no host open the loop condition stops at once and the list is empty, so callers
        // need not check for the host first.
        Element* host = Screens().GetScreen("TipsPanel");
        // Starts at 1 to pass over the template, and leaves out toasts already marked for
        // destruction, which can still be among the children.
        for (std::size_t i = 1; host && i < host->ChildCount(); ++i)
            if (!host->Child(i)->DestroyPending()) toasts.push_back(host->Child(i));
        return toasts;
    }
    static std::string ToastText(Element& toast) {
        return toast.FindChild("text")->GetComponent<ui::Text>()->GetText();
    }

    void Ask(const std::string& content, bool needCancel, std::vector<std::string>& answers,
             const std::string& tag) {
        // The callbacks hold answers by reference, so the caller's list must outlive the dialog.
        // The tag is copied, because it may be a temporary that is gone once Ask returns.
        Screens().ShowTipsWindow(
            content, "", [&answers, tag] { answers.push_back(tag + " confirmed"); }, needCancel,
            [&answers, tag] { answers.push_back(tag + " cancelled"); });
        Step();
    }
};

TEST_F(FeedbackScreensTest, ThreeToastsInOneFrameRiseTogetherAndEachLivesSixTenthsOfASecond) {
    Screens().ShowTips("已举报成功，我们会尽快处理");
    Screens().ShowTips("请先输入举报理由");
    Screens().ShowTips("");
    std::vector<Element*> toasts = Toasts();
    ASSERT_EQ(toasts.size(), 3u);
    EXPECT_EQ(ToastText(*toasts[0]), "已举报成功，我们会尽快处理");
    EXPECT_EQ(ToastText(*toasts[2]), "");
    for (Element* toast : toasts) {
        EXPECT_TRUE(toast->ActiveSelf());
        EXPECT_FLOAT_EQ(toast->LocalPosition().y, 0);
    }

    // Eighteen frames at sixty a second are 0.3 s, half of the 0.6 s rise. The sine ease-in is
    // then at 1 - cos(pi/4), about 0.293, so the toasts stand near 88 of 300 and not at 150.
    Step(18);
    const float halfway = 300 * (1 - std::cos(0.5f * std::numbers::pi_v<float> / 2));
    for (Element* toast : Toasts()) EXPECT_NEAR(toast->LocalPosition().y, halfway, 0.5f);

    // The checks fall on frames 35 and 37, on either side of the end at frame 36, so rounding of
    // the summed frame times does not decide the result.
    Step(17);
    EXPECT_EQ(Toasts().size(), 3u);
    Step(2);
    EXPECT_TRUE(Toasts().empty());
    // The host screen stays open after its last toast has gone.
    EXPECT_EQ(ScreensIn("TIPS"), Names({"TipsPanel"}));
    EXPECT_TRUE(Errors().empty());
}

TEST_F(FeedbackScreensTest, TwoDialogsInARowLeaveOneShowingTheSecond) {
    std::vector<std::string> answers;
    Ask("first question", true, answers, "first");
    Ask("second question", false, answers, "second");

    EXPECT_EQ(ScreensIn("TIPS"), Names({"CommonWindowpanel"}));
    EXPECT_EQ(TextAt("CommonWindowpanel/content"), "second question");
    // The first question showed the cancel button, so a reused dialog has to hide it again for the
    // second.
    EXPECT_FALSE(Visible("CommonWindowpanel/btn_quit"));
    Tap("CommonWindowpanel/window");  // the window itself answers nothing
    EXPECT_TRUE(answers.empty());
    Tap("CommonWindowpanel/btn_confirm");
    // Only the second question's callback has run; the first question was replaced without an
    // answer.
    EXPECT_EQ(answers, Names({"second confirmed"}));
    EXPECT_EQ(ScreensIn("TIPS"), Names({}));
}

TEST_F(FeedbackScreensTest, EveryWayOutRunsItsCallbackFirstAndThenCloses) {
    struct Case {
        const char* tap;  // empty: the background beside the window
        bool needCancel;
        const char* answer;
    };
    // The last case taps the background with no cancel button shown, and still expects the cancel
    // callback.
    for (const Case& c : {Case{"CommonWindowpanel/btn_confirm", false, "q confirmed"},
                          Case{"CommonWindowpanel/btn_quit", true, "q cancelled"},
                          Case{"", false, "q cancelled"}}) {
        SCOPED_TRACE(c.tap);
        std::vector<std::string> answers;
        // Set inside the callbacks, since this is the only moment at which the order of answering
        // and closing can be seen.
        bool openDuringCallback = false;
        Screens().ShowTipsWindow(
            "没有获取到有效SIM卡信息,请使用其它手机号码登录", "",
            [&] {
                answers.push_back("q confirmed");
                openDuringCallback = Screens().GetScreen("CommonWindowpanel") != nullptr;
            },
            c.needCancel,
            [&] {
                answers.push_back("q cancelled");
                openDuringCallback = Screens().GetScreen("CommonWindowpanel") != nullptr;
            });
        Step();
        EXPECT_EQ(Visible("CommonWindowpanel/btn_quit"), c.needCancel);
        if (*c.tap)
            Tap(c.tap);
        else
            TapAt({540, 150});
        EXPECT_EQ(answers, Names({c.answer}));
        EXPECT_TRUE(openDuringCallback);
        EXPECT_EQ(ScreensIn("TIPS"), Names({}));
    }
}

TEST_F(FeedbackScreensTest, ADialogWithoutCallbacksJustCloses) {
    // Both callbacks are null, so the dialog must check for them before calling.
    Screens().ShowTipsWindow("没有查询到有效的订阅信息", "", nullptr, false, nullptr);
    Step();
    Tap("CommonWindowpanel/btn_confirm");
    EXPECT_EQ(ScreensIn("TIPS"), Names({}));
    EXPECT_TRUE(Errors().empty());
}

TEST_F(FeedbackScreensTest, AConfirmThatAsksAgainKeepsTheDialogOpenWithTheNewQuestion) {
    std::vector<std::string> answers;
    Screens().ShowTipsWindow(
        "退订后将失去会员权益,您确定要退订吗？", "",
        [&] {
            answers.push_back("unsubscribe confirmed");
            // Ask opens the new question and steps a frame while the Tap that confirmed the old
            // one has not yet returned.
            Ask("没有查询到有效的订阅信息", false, answers, "follow-up");
        },
        false, nullptr);
    Step();
    // A confirm normally closes the dialog once its callback returns. Here the callback has
    // already put a new question in it, so that close must not take place.
    Tap("CommonWindowpanel/btn_confirm");
    EXPECT_EQ(ScreensIn("TIPS"), Names({"CommonWindowpanel"}));
    EXPECT_EQ(TextAt("CommonWindowpanel/content"), "没有查询到有效的订阅信息");

    Tap("CommonWindowpanel/btn_confirm");
    EXPECT_EQ(answers, Names({"unsubscribe confirmed", "follow-up confirmed"}));
    EXPECT_EQ(ScreensIn("TIPS"), Names({}));
}

TEST_F(FeedbackScreensTest, WhateverOpensLastIsInFrontOnTheTipsLayer) {
    Screens().ShowTips("toast");
    std::vector<std::string> answers;
    Ask("dialog", false, answers, "d");
    EXPECT_EQ(ScreensIn("TIPS"), Names({"TipsPanel", "CommonWindowpanel"}));
    Screens().ShowTips("toast over the dialog");
    // The layer lists its screens from back to front, so a second toast moves the host that is
    // already open to the end, over the dialog.
    EXPECT_EQ(ScreensIn("TIPS"), Names({"CommonWindowpanel", "TipsPanel"}));
}

}  // namespace
}  // namespace zephyl
