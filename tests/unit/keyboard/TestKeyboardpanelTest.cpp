/*
 * Drives the keyboard trial screen through the UI manager, a fake HTTP client and a recording
 * host, and checks what is visible, sent and stored. A test stores the user's gender and, where
 * needed, the tour flag, calls Open, then taps the tour onwards: copy, paste, get, an answered
 * chat request, send, end. DATAKEY_NEEDGUIDE carries the tour's state between visits: a missing
 * value or "0" shows the tour, "1" skips it. The fixture keeps its requests and host calls for the
 * whole test, so looped tests look at the latest request rather than the first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppScreensFixture.h"
#include "bridge/NativeBridgeManager.h"
#include "platform/engine/Element.h"
#include "platform/json/Json.h"
#include "platform/ui/InputField.h"
#include "screenmanager/UIManager.h"
#include "store/DataManager.h"

namespace zephyl {
namespace {

using Names = std::vector<std::string>;

constexpr const char* kTrialScreen = "TestKeyboardpanel";
constexpr const char* kChatPath = "/aimodel/api/v1/capacity/create_chat_completion";
// The slot shows this text while nothing is pasted, so comparing with it tells an empty slot from
// a filled one.
constexpr const char* kEmptySlot = "+ 请粘贴TA的对话";
// Two replies on purpose: the tests can then see that the first one is the one displayed.
constexpr const char* kReplies = R"({"code":0,"data":{"content":["第一条回复","第二条回复"]}})";

// Signed in with a stored credential (the sign-in itself is left unanswered, so no other screen
// opens) as a user of the sex a test stores; a test opens the trial as the home page does.
class TestKeyboardpanelTest : public testing_support::AppScreensFixture {
protected:
    // The credential is stored before the start, so that the start already finds a signed-in user.
    // The closings are subscribed to last, so closings during the start are not counted.
    TestKeyboardpanelTest() {
        preferences.Set("Authorization", "Bearer t");
        StartOnScreen();
        closings.Subscribe();
    }

    // Gender 1 gets the tour's "boy" variants and 0 the "girl" ones; any other number, such as 5,
    // matches neither.
    void StoreUser(int gender) {
        DataManager::instance->SaveData("DATAKEY_USERINFO",
                                        R"({"myself":{"gender":)" + std::to_string(gender) + "}}",
                                        true, false);
    }
    // Has to come before Open, because the flag decides whether the visit starts with the tour.
    void TourDone() { preferences.Set("DATAKEY_NEEDGUIDE", "1"); }
    // Any value but "1" leaves the tour to be shown; a test that runs it again stores one.
    void TourToDo() { DataManager::instance->SaveData("DATAKEY_NEEDGUIDE", "0", true, false); }
    void Open() {
        UIManager::instance->ShowUI(kTrialScreen, UILAYER::UI_TOP);
        Step();
    }
    // At("guide_copy") gives "TestKeyboardpanel/guide_copy", the path form that the fixture's
    // lookups take.
    std::string At(const std::string& field) { return std::string(kTrialScreen) + "/" + field; }
    bool Shows(const std::string& field) { return Visible(At(field)); }
    // The screen must be open, since the element found is used at once.
    bool InputFocused() {
        return Find(At("inputField"))->GetComponent<ui::InputField>()->IsFocused();
    }

    // The chat completions sent so far, as indexes into the fake client's requests.
    std::vector<std::size_t> Chats() {
        // Other requests share the client's list, so a chat's index is its position among all
        // requests: with paths {other, chat} the result is {1}, not {0}.
        std::vector<std::size_t> sent;
        const Names paths = SentPaths();
        for (std::size_t i = 0; i < paths.size(); ++i)
            if (paths[i] == kChatPath) sent.push_back(i);
        return sent;
    }
    // The plain JSON body of a chat completion; none of them is encrypted.
    json::Json ChatBody(std::size_t request) {
        // An index outside the list throws from at(), and the body has to be valid JSON because
        // the parse result is dereferenced directly.
        return *json::Parse(http.Requests().at(request).request.body);
    }
    // The status is 200 even for the failure tests, so those differ in the body alone. The step
    // afterwards lets the screen take the answer in before anything is checked.
    void AnswerChat(std::size_t request, const std::string& answer) {
        http.Answer(request, 200, answer);
        Step();
    }
    std::vector<testing_support::RecordingHost::Recorded> Copies() {
        return host.CallsOf("copyTextToClipboard");
    }

    // Records the names of closed screens in order, so one closing too many or too few shows up in
    // a comparison of the whole list.
    testing_support::EventRecorder closings{"UIEVENT_CLOSE_UI"};
};

// Nothing is stored for the flag or for the percentage here, which is why the tour appears and the
// percentage reads 0.
TEST_F(TestKeyboardpanelTest, AFirstVisitShowsTheTourAtStepZeroAndLeavesTheInputAlone) {
    StoreUser(1);
    Open();
    EXPECT_EQ(TextAt(At("title_text")), "体验Zephyl键盘");
    EXPECT_EQ(TextAt(At("guide_title_text")), "体验Zephyl键盘");
    EXPECT_EQ(TextAt(At("guide_xindong_text")), "0%");
    EXPECT_EQ(TextAt(At("btn_paste_text")), kEmptySlot);
    EXPECT_TRUE(Shows("guide_parent"));
    EXPECT_TRUE(Shows("guide_top"));
    EXPECT_TRUE(Shows("guide_copy"));
    for (const char* hidden :
         {"guide_paste", "guide_bottom", "guide_get", "guide_send", "guide_end"})
        EXPECT_FALSE(Shows(hidden)) << hidden;
    // While the tour is up the input stays unfocused; a visit without the tour focuses it at once.
    EXPECT_FALSE(InputFocused());
    EXPECT_TRUE(Errors().empty());
}

// Both rounds run in one fixture. The first leaves the flag at "1", so each round sets it back to
// "0" before opening; otherwise the second would show no tour.
TEST_F(TestKeyboardpanelTest, TheTourWalksItsFiveStepsWithTheVariantsOfTheUsersSex) {
    struct Case {
        int gender;
        const char* shown;   // the variants of this sex
        const char* hidden;  // those of the other
        const char* button;
        const char* style;
    };
    const Case cases[] = {
        {1, "guide_bottom_boy", "guid_bottom_girl", "btn_guide_get", "情场高手"},
        {0, "guid_bottom_girl", "guide_bottom_boy", "btn_guide_getgirl", "撒娇"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        TourToDo();
        StoreUser(c.gender);
        DataManager::instance->SaveData("DATAKEY_XINGDONGVALUE", "55", true, true);
        Open();
        EXPECT_EQ(TextAt(At("guide_xindong_text")), "55%");

        Tap(At("btn_guide_copy"));
        EXPECT_TRUE(Shows("guide_paste"));
        EXPECT_TRUE(Shows("guide_bottom"));
        EXPECT_TRUE(Shows(c.shown));
        EXPECT_FALSE(Shows(c.hidden));
        EXPECT_FALSE(Shows("guide_copy"));
        // The tour's copy button only moves the tour on. The copy buttons outside the tour do
        // reach the host's clipboard.
        EXPECT_TRUE(Copies().empty());

        Tap(At("btn_guide_paste"));
        // The tour pastes the second message of the list by itself, whatever the user might have
        // copied.
        EXPECT_EQ(TextAt(At("btn_paste_text")), TextAt(At("textsList[1]")));
        EXPECT_TRUE(Shows("guide_get"));
        EXPECT_FALSE(Shows("guide_paste"));

        // The second round still finds the first round's request in the list, so the check is on
        // growth by one: from 0 to 1, then from 1 to 2.
        const std::size_t before = Chats().size();
        Tap(At(c.button));
        ASSERT_EQ(Chats().size(), before + 1);
        const std::size_t chat = Chats().back();
        const http::Request& sent = http.Requests()[chat].request;
        // Comparing the whole serialized body catches a missing or additional field as well as a
        // wrong value.
        EXPECT_EQ(json::Serialize(ChatBody(chat)),
                  json::Serialize(json::Json{{"category", "DouBao"},
                                             {"prompt_id", 1},
                                             {"lang_style", c.style},
                                             {"content", TextAt(At("textsList[1]"))}}));
        EXPECT_FALSE(testing_support::HasHeader(sent, "X-Hlmci"));
        // The slot is emptied by the sending itself, as the answer has not arrived yet.
        EXPECT_EQ(TextAt(At("btn_paste_text")), kEmptySlot);

        AnswerChat(chat, kReplies);
        EXPECT_EQ(TextAt(At("guide_send_text")), "第一条回复");
        EXPECT_EQ(TextAt(At("guide_inputField")), "第一条回复");
        EXPECT_TRUE(Shows("guide_send"));
        EXPECT_FALSE(Shows("guide_get"));
        EXPECT_TRUE(Shows("guide_bottom"));

        Tap(At("btn_guide_send"));
        EXPECT_TRUE(Shows("guide_end"));
        EXPECT_FALSE(Shows("guide_send"));
        // Reaching the last panel does not finish the tour: the flag still has the "0" stored at
        // the start of the round. The tap on the end button is what turns it into "1".
        EXPECT_EQ(preferences.Get("DATAKEY_NEEDGUIDE"), "0");

        Tap(At("btn_guide_end"));
        EXPECT_FALSE(Shows("guide_parent"));
        EXPECT_EQ(preferences.Get("DATAKEY_NEEDGUIDE"), "1");
        // Kept for the app alone: the host's keyboard never reads it.
        for (const auto& save : host.CallsOf("saveData"))
            EXPECT_EQ(save.args[0].find("DATAKEY_NEEDGUIDE"), std::string::npos);
        EXPECT_TRUE(Errors().empty());

        // Closed so that the next round opens the screen again, with the other gender stored.
        UIManager::instance->HideUI(kTrialScreen, false);
        Step();
    }
}

TEST_F(TestKeyboardpanelTest, AfterTheTourAVisitFocusesTheInputAndShowsNoTour) {
    StoreUser(1);
    TourDone();
    Open();
    EXPECT_FALSE(Shows("guide_parent"));
    EXPECT_TRUE(InputFocused());
    EXPECT_TRUE(Errors().empty());
}

// The message to send and the text in the slot are separate. Copying the first, pasting, then
// copying the third leaves the first in the slot, yet the third goes out.
TEST_F(TestKeyboardpanelTest, TheMessageCopiedLastIsSentAndTheSlotIsEmptyAfterwards) {
    StoreUser(0);
    TourDone();
    Open();
    const std::string first = TextAt(At("textsList[0]"));
    const std::string third = TextAt(At("textsList[2]"));

    // A style with nothing pasted sends nothing.
    Tap(At("btn_styleList[2]"));
    // Pasting before anything was copied leaves the slot empty.
    Tap(At("btn_paste"));
    EXPECT_EQ(TextAt(At("btn_paste_text")), kEmptySlot);
    EXPECT_TRUE(Chats().empty());

    // Opening without a tour has already focused the input. Taking the focus away first proves
    // that the copy button gives it back.
    Find(At("inputField"))->GetComponent<ui::InputField>()->DeactivateInputField();
    Tap(At("btn_copyList[0]"));
    EXPECT_TRUE(InputFocused());
    Tap(At("btn_paste"));
    EXPECT_EQ(TextAt(At("btn_paste_text")), first);
    // The same reset for the second list of copy buttons, which copies as well but leaves the
    // focus alone.
    Find(At("inputField"))->GetComponent<ui::InputField>()->DeactivateInputField();
    Tap(At("btn_copyList2[2]"));
    EXPECT_FALSE(InputFocused());
    // Pasting in between adds no clipboard call: two copy taps, two calls.
    ASSERT_EQ(Copies().size(), 2u);
    EXPECT_EQ(Copies()[0].args, Names({first}));
    EXPECT_EQ(Copies()[1].args, Names({third}));
    // The slot still shows the first message.
    EXPECT_EQ(TextAt(At("btn_paste_text")), first);

    Tap(At("btn_styleList[2]"));
    ASSERT_EQ(Chats().size(), 1u);
    const json::Json body = ChatBody(Chats()[0]);
    EXPECT_EQ(json::TextOf(body["content"]), third);
    // The style sent is the label of the tapped button, so a changed label changes the request
    // too.
    EXPECT_EQ(json::TextOf(body["lang_style"]), TextAt(At("btn_styleList[2]/label")));
    EXPECT_EQ(TextAt(At("btn_paste_text")), kEmptySlot);

    // Right after a send the slot is empty: nothing more goes out.
    Tap(At("btn_styleList[0]"));
    EXPECT_EQ(Chats().size(), 1u);

    // Without a tour the reply still lands in the input text, and the answer must not bring the
    // tour panel up.
    AnswerChat(Chats()[0], kReplies);
    EXPECT_EQ(TextAt(At("guide_inputField")), "第一条回复");
    EXPECT_FALSE(Shows("guide_parent"));
}

// The first tap sends the pasted message and clears it, so the second request has "" as its
// content. Both requests stay open and are answered separately, in the order they were sent.
TEST_F(TestKeyboardpanelTest, TheTourStyleTwiceBeforeTheAnswerSendsAnEmptyContentTheSecondTime) {
    StoreUser(1);
    Open();
    Tap(At("btn_guide_copy"));
    Tap(At("btn_guide_paste"));
    Tap(At("btn_guide_get"));
    Tap(At("btn_guide_get"));
    ASSERT_EQ(Chats().size(), 2u);
    EXPECT_EQ(json::TextOf(ChatBody(Chats()[0])["content"]), TextAt(At("textsList[1]")));
    EXPECT_EQ(json::TextOf(ChatBody(Chats()[1])["content"]), "");
    // Each successful answer shows step 3 again.
    AnswerChat(Chats()[0], kReplies);
    Tap(At("btn_guide_send"));
    // This answer arrives when the end panel is already showing. The reply panel comes back with
    // the new text and the end panel stays visible beside it.
    AnswerChat(Chats()[1], R"({"code":0,"data":{"content":["又一条"]}})");
    EXPECT_TRUE(Shows("guide_send"));
    EXPECT_TRUE(Shows("guide_end"));
    EXPECT_EQ(TextAt(At("guide_send_text")), "又一条");
}

// Three failures that are valid JSON: a code other than 0, a code of 0 without data, and an empty
// list of replies. Each finishes the tour for good by storing "1".
TEST_F(TestKeyboardpanelTest, AFailedAnswerEndsARunningTourAndShowsNothing) {
    for (const char* failed : {R"({"code":2001,"msg":"x","data":{}})", R"({"code":0})",
                               R"({"code":0,"data":{"content":[]}})"}) {
        SCOPED_TRACE(failed);
        TourToDo();
        StoreUser(1);
        Open();
        // Read before the tour starts, so that the check after the failure proves the text was not
        // touched.
        const std::string shown = TextAt(At("guide_inputField"));
        Tap(At("btn_guide_copy"));
        Tap(At("btn_guide_paste"));
        Tap(At("btn_guide_get"));
        // The last index belongs to this round, because the requests of earlier rounds stay in the
        // list.
        AnswerChat(Chats().back(), failed);
        EXPECT_FALSE(Shows("guide_parent"));
        EXPECT_EQ(preferences.Get("DATAKEY_NEEDGUIDE"), "1");
        EXPECT_EQ(TextAt(At("guide_inputField")), shown);
        UIManager::instance->HideUI(kTrialScreen, false);
        Step();
    }
    EXPECT_TRUE(Errors().empty());
}

// Unlike a failure that parses, a body that is no JSON neither ends the tour nor stores the flag.
TEST_F(TestKeyboardpanelTest, AnAnswerThatIsNotJsonLeavesTheScreenAndTheTourAsTheyWere) {
    StoreUser(1);
    Open();
    Tap(At("btn_guide_copy"));
    Tap(At("btn_guide_paste"));
    Tap(At("btn_guide_get"));
    AnswerChat(Chats().back(), "<html>502</html>");
    EXPECT_TRUE(Shows("guide_parent"));
    EXPECT_TRUE(Shows("guide_get"));
    // The flag was never stored in this test, so the lookup has to find nothing at all, not even
    // "0".
    EXPECT_FALSE(preferences.Get("DATAKEY_NEEDGUIDE"));
    EXPECT_TRUE(Errors().empty());
    // The tour goes on: the next answer shows its reply.
    Tap(At("btn_guide_get"));
    AnswerChat(Chats().back(), kReplies);
    EXPECT_TRUE(Shows("guide_send"));
}

TEST_F(TestKeyboardpanelTest, ClosingMidwayStoresNothingAndTheNextVisitStartsTheTourAgain) {
    StoreUser(1);
    Open();
    Tap(At("btn_guide_copy"));
    Tap(At("btn_guide_paste"));
    Tap(At("btn_guide_get"));
    UIManager::instance->HideUI(kTrialScreen, false);
    Step();
    EXPECT_EQ(closings.seen, Names({kTrialScreen}));
    // The answer comes to a closed screen: nobody hears it.
    AnswerChat(Chats().back(), kReplies);
    EXPECT_TRUE(Errors().empty());
    EXPECT_FALSE(preferences.Get("DATAKEY_NEEDGUIDE"));
    // With the flag still missing, the tour begins at its copy step again, although the earlier
    // visit had got as far as the get step.
    Open();
    EXPECT_TRUE(Shows("guide_copy"));
    EXPECT_EQ(TextAt(At("btn_paste_text")), kEmptySlot);
}

TEST_F(TestKeyboardpanelTest, EveryStepOfTheTourCanBeLeftByItsCloseControlAboveTheScrim) {
    StoreUser(1);
    // The actions that lead from one step to the next. The null entry stands for the server's
    // answer, as no tap leads from the get step to the reply.
    const char* steps[] = {"btn_guide_copy", "btn_guide_paste", "btn_guide_get", nullptr,
                           "btn_guide_send"};
    // Round n performs the first n actions and then closes. Round 0 closes at the copy step; round
    // 4 taps copy, paste and get, answers the chat, and closes at the reply.
    for (std::size_t step = 0; step < std::size(steps); ++step) {
        Open();
        for (std::size_t before = 0; before < step; ++before) {
            if (steps[before])
                Tap(At(steps[before]));
            else
                AnswerChat(Chats().back(), kReplies);
        }
        ASSERT_TRUE(Shows("guide_parent")) << step;
        // A finger's tap: the close control is reachable over the scrim.
        Tap(At("guide_parent/btn_closeGuide"));
        EXPECT_EQ(ScreensIn("UI_TOP"), Names({})) << step;
        // Closing stores no flag, which is also why the next round finds the tour at its first
        // step without any reset.
        EXPECT_FALSE(preferences.Get("DATAKEY_NEEDGUIDE")) << step;
    }
}

TEST_F(TestKeyboardpanelTest, ATourThatWouldOfferNoButtonEndsThereInstead) {
    StoreUser(5);  // neither sex: no style button of the tour is for this user
    Open();
    Tap(At("btn_guide_copy"));
    Tap(At("btn_guide_paste"));
    // After the paste the tour would wait for a tap on a style button. With none to offer, it ends
    // there and counts as done, and the screen itself stays open with its close button working.
    EXPECT_FALSE(Shows("guide_parent"));
    EXPECT_EQ(preferences.Get("DATAKEY_NEEDGUIDE"), "1");
    Tap(At("btn_close"));
    EXPECT_EQ(ScreensIn("UI_TOP"), Names({}));
}

TEST_F(TestKeyboardpanelTest, TheCloseButtonAndTheShopTheHostOpensCloseTheTrial) {
    StoreUser(1);
    TourDone();
    Open();
    Tap(At("btn_close"));
    EXPECT_EQ(ScreensIn("UI_TOP"), Names({}));
    Open();
    // The host's callback opens the shop on a different layer, so both layers are checked: the
    // shop is present on its own and the trial is gone from the top.
    NativeBridgeManager::instance->OnOpenVipCallBack("");
    Step();
    EXPECT_EQ(ScreensIn("UI_MIDLE"), Names({"Vippanel"}));
    EXPECT_EQ(ScreensIn("UI_TOP"), Names({}));
    // One closing by the button and one by the shop, each reported once.
    EXPECT_EQ(closings.seen, Names({kTrialScreen, kTrialScreen}));
}

}  // namespace
}  // namespace zephyl
