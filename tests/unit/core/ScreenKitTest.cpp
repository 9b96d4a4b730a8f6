#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/BusSubscriptions.h"
#include "core/EventArgs.h"
#include "core/GameEventManager.h"
#include "core/HttpReceiveEventArgs.h"
#include "net/AnswerRoutes.h"
#include "platform/engine/Element.h"
#include "platform/engine/Engine.h"

namespace zephyl {
namespace {

struct RouteListener : engine::Lifetime {
    void OnEvent(EventSender, const EventArgs*) { ++calls; }

    void OnDevice(const WebData& w) { routed.push_back("device " + w.url); }
    void OnUpdate(const WebData& w) { routed.push_back("update " + w.url); }
    void OnView(const WebData& w) { routed.push_back("view " + w.url); }

    int calls = 0;
    std::vector<std::string> routed;
};

// A bus of its own on a fresh engine.
class ScreenKitTest : public ::testing::Test {
protected:
    ScreenKitTest() {
        engine.CreateRoot("managers").CreateChild("eventManager").AddComponent<GameEventManager>();
        engine.Step(0);
    }

    void Raise() { GameEventManager::instance->DispatchEvent("E", nullptr, nullptr); }

    void Route(const std::string& url) {
        HttpReceiveEventArgs args;
        args.webData = std::make_shared<WebData>();
        args.webData->url = url;
        const std::string viewPath = "/article/view/";
        RouteAnswer(listener, &args,
                    {
                        {"/login/device", &RouteListener::OnDevice},
                        {"/user/update", &RouteListener::OnUpdate},
                        {"/update", &RouteListener::OnDevice},
                        {viewPath, &RouteListener::OnView, AddressMatch::Contains},
                    });
    }

    engine::Engine engine;
    RouteListener listener;
};

TEST_F(ScreenKitTest, SubscriptionsEndWithTheirHolderWhileTheSubscriberLives) {
    {
        BusSubscriptions subscriptions;
        subscriptions.Add("E", &listener, &RouteListener::OnEvent);
        Raise();
        EXPECT_EQ(listener.calls, 1);
    }
    Raise();
    EXPECT_EQ(listener.calls, 1);

    BusSubscriptions again;
    again.Add("E", &listener, &RouteListener::OnEvent);
    again.Clear();
    Raise();
    EXPECT_EQ(listener.calls, 1);
}

TEST_F(ScreenKitTest, SubscriptionsOutlivingTheBusEndQuietly) {
    auto subscriptions = std::make_unique<BusSubscriptions>();
    subscriptions->Add("E", &listener, &RouteListener::OnEvent);
    engine.Scene().FindPath("managers")->Destroy();
    engine.Step(0);
    ASSERT_FALSE(GameEventManager::instance);
    EXPECT_NO_THROW(subscriptions.reset());
}

TEST_F(ScreenKitTest, AnExchangeGoesToTheFirstRouteItsAddressMatches) {
    Route("https://api.test/login/device");
    Route("https://api.test/account/user/update");  // "/update" also matches; the earlier line wins
    Route("https://api.test/other/update");
    Route("https://api.test/article/view/7");
    Route("https://api.test/article/view");  // neither ends with nor contains a route's text
    Route("https://api.test/login/device/");
    EXPECT_EQ(listener.routed, (std::vector<std::string>{
                                   "device https://api.test/login/device",
                                   "update https://api.test/account/user/update",
                                   "device https://api.test/other/update",
                                   "view https://api.test/article/view/7",
                               }));
}

TEST_F(ScreenKitTest, AnExchangeEventWithoutItsRecordIsTheRaisersFault) {
    EXPECT_THROW(RouteAnswer(listener, nullptr, {{"/login/device", &RouteListener::OnDevice}}),
                 std::logic_error);
    const EVENT_GETOAID_CALLBACK_Args other;
    EXPECT_THROW(RouteAnswer(listener, &other, {{"/login/device", &RouteListener::OnDevice}}),
                 std::logic_error);
}

}  // namespace
}  // namespace zephyl
