/*
 * Drives the home page through the real screens, with the host's answers and the web requests
 * under the test's control. A test stores its user record first, then opens the page, because the
 * page reads stored data as it opens; after a later change it dispatches EVENT_USERINFOUPDATE and
 * steps a frame. Effects are read back from what is shown, from the requests sent and from the
 * calls made to the host. The heartbeat tests depend on frame time, with 60 frames to a second.
 */
#include <gtest/gtest.h>

#include <string>

#include "HomeFixture.h"
#include "core/EventIds.h"
#include "core/GameEventManager.h"
#include "platform/engine/Element.h"
#include "platform/ui/Slider.h"
#include "screens/home/HomeRules.h"

namespace zephyl {
namespace {

class MainUITest : public testing_support::HomeFixture {
protected:
    // Valid only while Mainpanel is open, since the result of Find is used without a check.
    ui::Slider& Slider() { return *Find("Mainpanel/xindong_slider")->GetComponent<ui::Slider>(); }
    // Lets `seconds` of frame time pass.
    void Wait(float seconds) { Step(static_cast<int>(seconds * 60)); }
};

TEST_F(MainUITest, WithoutAStoredValueTheSliderRestsAndNothingIsSent) {
    StoreUser(1);
    OpenHome();
    EXPECT_EQ(TextAt("Mainpanel/xindongzhi_text"), "心动值 0%");
    EXPECT_EQ(TextAt("Mainpanel/btn_tiyan_lable"), "体验Zephyl键盘");
    EXPECT_FLOAT_EQ(Slider().GetValue(), 0);
    // Twice the one-second sending delay, so a heartbeat queued by opening the page would have
    // gone out by now. The two requests expected come from signing in and from the user agreement.
    Wait(2);
    EXPECT_EQ(SentPaths(), Names({"/account/api/v1/acc/login/device",
                                  "/applet/api/v1/trade/query/user_agreement"}));
}

TEST_F(MainUITest, AStoredValueGoesThroughTheHandlerAndIsSentASecondLater) {
    StoreUser(1);
    DataManager::instance->SaveData("DATAKEY_XINGDONGVALUE", "100", true, true);
    OpenHome();
    EXPECT_EQ(TextAt("Mainpanel/xindongzhi_text"), "心动值100%");
    EXPECT_FLOAT_EQ(Slider().GetValue(), 1);
    // Right after opening, the text and slider already show 100 but nothing has been sent; the 66
    // frames that follow carry it past the one-second delay.
    EXPECT_EQ(SentHeartbeats(), Names({}));
    Wait(1.1f);
    EXPECT_EQ(SentHeartbeats(), Names({"100"}));
}

TEST_F(MainUITest, AContinuousDragSendsOncePerSecondAndTheLastValueAfterIt) {
    StoreUser(1);
    OpenHome();
    std::vector<int> sentAtFrame;
    std::size_t seen = http.Requests().size();
    // Three seconds of dragging, a change every frame, then two seconds of rest.
    for (int frame = 0; frame < 300; ++frame) {
        // Moves from 0.1 to 0.816 at frame 179, so the heartbeat changes as the drag goes on and
        // the last one is 81.
        if (frame < 180) Slider().SetValue(0.1f + frame * 0.004f);
        Step();
        // Counts requests of any kind; the size check after the loop confirms that they match the
        // heartbeat updates one for one.
        if (http.Requests().size() > seen) {
            seen = http.Requests().size();
            sentAtFrame.push_back(frame);
        }
    }
    const Names values = SentHeartbeats();
    ASSERT_EQ(sentAtFrame.size(), values.size());
    // Three seconds of dragging at one send a second give three or four sends, depending on where
    // the last value falls.
    ASSERT_GE(values.size(), 3u);
    ASSERT_LE(values.size(), 4u);
    EXPECT_EQ(values.back(), std::to_string(HeartbeatOf(0.1f + 179 * 0.004f)));
    for (std::size_t i = 1; i < sentAtFrame.size(); ++i)
        EXPECT_GE(sentAtFrame[i] - sentAtFrame[i - 1], 60) << "send " << i;
    // Stored and mirrored at every change, not only when sent.
    EXPECT_EQ(DataManager::instance->GetData("DATAKEY_XINGDONGVALUE"), values.back());
    // The host gets its own copy through saveData, which must end on the same value as the local
    // store.
    EXPECT_EQ(host.CallsOf("saveData").back().args,
              Names({R"({"key":"DATAKEY_XINGDONGVALUE","value":")" + values.back() + R"("})"}));
}

TEST_F(MainUITest, TheArtworkFollowsTheUsersSex) {
    StoreUser(1);
    OpenHome();
    EXPECT_TRUE(Visible("Mainpanel/boy"));
    EXPECT_TRUE(Visible("Mainpanel/grid_boy"));
    EXPECT_FALSE(Visible("Mainpanel/girl"));
    EXPECT_FALSE(Visible("Mainpanel/grid_girl"));
    EXPECT_EQ(DataManager::instance->GetData("DATAKET_USERGENDER"), "1");

    StoreUser(0);
    // The page is already open, so it needs this event to pick up the new record.
    GameEventManager::instance->DispatchEvent(EventId::EVENT_USERINFOUPDATE, nullptr, nullptr);
    Step();
    EXPECT_FALSE(Visible("Mainpanel/boy"));
    EXPECT_TRUE(Visible("Mainpanel/girl"));
    EXPECT_TRUE(Visible("Mainpanel/grid_girl"));
}

TEST_F(MainUITest, TheArtworkFollowsTheUsersSexOnceTheActivationScreenCloses) {
    // With the keyboard not enabled, opening the home page brings up OpenKeyBoardpanel over it.
    host.answers["isKeyboardEnabled"] = "0";
    StoreUser(1);
    OpenHome();
    ASSERT_TRUE(Visible("OpenKeyBoardpanel/btn_close"));
    Tap("OpenKeyBoardpanel/btn_close");
    Step();
    // A gender is already stored, so closing the activation screen must not lead on to choosing
    // one.
    EXPECT_EQ(UIManager::instance->GetScreen("Characteristicpanel"), nullptr);
    EXPECT_TRUE(Visible("Mainpanel/boy"));
    EXPECT_TRUE(Visible("Mainpanel/grid_boy"));
    EXPECT_FALSE(Visible("Mainpanel/girl"));
    EXPECT_FALSE(Visible("Mainpanel/grid_girl"));
}

TEST_F(MainUITest, TheBindButtonShowsUntilANumberIsKnown) {
    StoreUser(1);
    OpenHome();
    EXPECT_TRUE(Visible("Mainpanel/btn_bind"));
    Tap("Mainpanel/btn_bind");
    EXPECT_EQ(ScreensIn("UI_TOP"), Names({"OneKeyLoginpanel"}));
    UIManager::instance->HideUI("OneKeyLoginpanel", false);

    DataManager::instance->SaveData("DATAKEY_PHONENUMBER", "13800138000", true, true);
    GameEventManager::instance->DispatchEvent(EventId::EVENT_USERINFOUPDATE, nullptr, nullptr);
    Step();
    EXPECT_FALSE(Visible("Mainpanel/btn_bind"));
}

TEST_F(MainUITest, TheTryButtonAsksTheHostForWhatTheKeyboardLacks) {
    struct Case {
        const char* enabled;
        const char* selected;
        std::size_t selectCalls;
        std::size_t enableCalls;
    };
    for (const Case& c : {Case{"1", "0", 1, 0}, Case{"0", "1", 0, 1}, Case{"1", "1", 0, 0}}) {
        SCOPED_TRACE(std::string(c.enabled) + c.selected);
        host.calls.clear();
        // The keyboard is ready while the page opens, so that the activation screen stays away and
        // does not cover the button. The case's own answers are set afterwards and must be read at
        // the tap.
        host.answers["isKeyboardEnabled"] = "1";
        host.answers["isKeyboardSelected"] = "1";
        StoreUser(1);
        OpenHome();
        host.answers["isKeyboardEnabled"] = c.enabled;
        host.answers["isKeyboardSelected"] = c.selected;
        Tap("Mainpanel/btn_tiyan");
        EXPECT_EQ(HostCalls("selectKeyBoard"), c.selectCalls);
        EXPECT_EQ(HostCalls("enableKeyBoard"), c.enableCalls);
        // Closes the page so that the next case opens a new one.
        UIManager::instance->HideUI("Mainpanel", false);
        Step();
    }
}

TEST_F(MainUITest, TheTabBarOpensEachPageAndTheShownTabReloadsNothing) {
    StoreUser(1);
    OpenHome();
    engine::Element* home = Find("Mainpanel");
    Tap("Bottompanel/toggleList[0]");
    // The same element as before the tap, so the page was kept and not closed and opened again.
    EXPECT_EQ(Find("Mainpanel"), home);

    Tap("Bottompanel/toggleList[1]");
    Step();
    EXPECT_EQ(ScreensIn("UI_DEFUALT"), Names({"Rarebookpanel"}));
    Tap("Bottompanel/toggleList[2]");
    Step();
    EXPECT_EQ(ScreensIn("UI_DEFUALT"), Names({"Personalpanel"}));
    Tap("Bottompanel/toggleList[0]");
    Step();
    EXPECT_EQ(ScreensIn("UI_DEFUALT"), Names({"Mainpanel"}));
    // The tab bar lives in its own layer, so changing pages leaves it in place.
    EXPECT_EQ(ScreensIn("UI_OPERATE"), Names({"Bottompanel"}));
}

}  // namespace
}  // namespace zephyl
