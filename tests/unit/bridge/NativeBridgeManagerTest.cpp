#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SpineFixture.h"
#include "bridge/NativeBridgeManager.h"
#include "core/EventIds.h"
#include "screenmanager/UIManager.h"

namespace zephyl {
namespace {

using testing_support::EventRecorder;
using testing_support::SpineFixture;
using Args = std::vector<std::string>;

class NativeBridgeManagerTest : public SpineFixture {
protected:
    NativeBridgeManagerTest() {
        StartApp();
        Step();
        // Starting the app already calls the host; clearing here lets the tests count from zero.
        host.calls.clear();
    }

    NativeBridgeManager& Bridge() { return *NativeBridgeManager::instance; }
    void HostSends(const char* callback, const std::string& text) {
        // The message names the element and the method as text, and the step after it lets the
        // callback and what it opens take effect.
        Engine().PostMessage("NativeBridgeManager", callback, text);
        Step();
    }
};

TEST_F(NativeBridgeManagerTest, CallsGoToTheHostByNameAndItsTextComesBackUnchanged) {
    host.answers["isKeyboardEnabled"] = " true ";
    host.answers["getTextToClipboard"] = "copied";
    // The spaces around the answer show that it is not trimmed or turned into a boolean.
    EXPECT_EQ(Bridge().NativeCallNoArgs("isKeyboardEnabled"), " true ");
    // The host has no answer prepared for this method, which gives none and not an empty text.
    EXPECT_EQ(Bridge().NativeCallNoArgs("getPhoneInfo"), std::nullopt);
    Bridge().NativeCallArgs1("wechatPayApp", R"({"prepayid":"wx1"})");
    Bridge().NativeCallArgs2("twoArgs", "first", "second");
    Bridge().CopyTextToClipboard("想你了");
    EXPECT_EQ(Bridge().GetTextToClipboard(), "copied");

    // The two calls without arguments count as well, so the payment call is at index 2 and the
    // clipboard calls are at 4 and 5.
    ASSERT_EQ(host.calls.size(), 6u);
    EXPECT_EQ(host.calls[2].args, Args({R"({"prepayid":"wx1"})"}));
    EXPECT_EQ(host.calls[3].args, Args({"first", "second"}));
    EXPECT_EQ(host.calls[4].method, "copyTextToClipboard");
    EXPECT_EQ(host.calls[4].args, Args({"想你了"}));
    EXPECT_EQ(host.calls[5].method, "getTextToClipboard");
    EXPECT_TRUE(host.calls[5].args.empty());
}

TEST_F(NativeBridgeManagerTest, HostCallbacksAreRaisedOnTheBusWithTheirTextUnchanged) {
    // Without the sign-in flow, whose handlers come first and fail on a text that is not JSON.
    Engine().Scene().FindPath("Startup/Main")->Destroy();
    // The step completes the removal before the first callback is sent.
    Step();
    struct Case {
        const char* callback;
        std::string_view eventId;
    };
    for (const Case& c :
         {Case{"OnGetPhoneInfoCallBack", EventId::EVENT_GETPHONEINFOSDKCALLBACK},
          Case{"OnOpenLoginAuthCallBack", EventId::EVENT_ONEKEYLOGINAUTHSDKCALLBACK},
          Case{"OnGetOaidCallBack", EventId::EVENT_GETOAID_CALLBACK}}) {
        // A new recorder for each case, so seen holds just the two texts of that callback.
        EventRecorder recorder{std::string(c.eventId)};
        recorder.Subscribe();
        HostSends(c.callback, R"({"code":0,"result":"{\"number\":\"138\"}"})");
        HostSends(c.callback, "not JSON at all");
        EXPECT_EQ(recorder.seen,
                  Args({R"({"code":0,"result":"{\"number\":\"138\"}"})", "not JSON at all"}))
            << c.callback;
    }
    EXPECT_TRUE(Errors().empty());
}

TEST_F(NativeBridgeManagerTest, TheOpenMembershipCallbackOpensTheShopOnTheMiddleLayer) {
    // The bridge only raises the request; the start-up layer above it opens the screen.
    EventRecorder raised{std::string(EventId::EVENT_OPENVIP_CALLBACK)};
    raised.Subscribe();
    HostSends("OnOpenVipCallBack", "");
    EXPECT_EQ(raised.seen, Args({""}));
    EXPECT_EQ(ScreensIn("UI_MIDLE"), Args({"Vippanel"}));
    EXPECT_NE(UIManager::instance->GetScreen("Vippanel"), nullptr);
}

TEST_F(NativeBridgeManagerTest, ACallbackBeforeAnyListenerIsLost) {
    HostSends("OnGetOaidCallBack", R"({"code":0,"result":"oaid"})");
    EventRecorder recorder{std::string(EventId::EVENT_GETOAID_CALLBACK)};
    // The event was raised before this subscription. The bus keeps nothing for later subscribers,
    // so three more steps bring nothing.
    recorder.Subscribe();
    Step(3);
    EXPECT_TRUE(recorder.seen.empty());
}

}  // namespace
}  // namespace zephyl
