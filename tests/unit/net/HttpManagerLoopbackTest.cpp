/*
 * Runs HttpManager over real sockets on loopback, where routes answer with bad statuses, delays,
 * an unreadable body or a key hand-out. Post sends a request through the libcurl client, and each
 * Step runs a frame that pumps that client and hands finished exchanges to the listeners, where
 * deliveries records them. Pumping and delivery are separate steps, so a test can let transfers
 * finish without a frame and then look at what one frame delivers. The server handlers run beside
 * the test and share the stall members with it under a mutex.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "DeliveredExchanges.h"
#include "EnvelopeText.h"
#include "LoopbackServer.h"
#include "RunLoopUntil.h"
#include "SpineFixture.h"
#include "net/Const.h"
#include "net/DESEncrypt.h"
#include "net/HttpManager.h"
#include "platform/http/CurlHttpClient.h"
#include "platform/json/Json.h"
#include "store/DataManager.h"

namespace zephyl {
namespace {

using namespace std::chrono_literals;
using testing_support::AesText;
using testing_support::kTestAesKey;
using testing_support::RunLoopUntil;
using testing_support::SpineFixture;

// HttpManager over the libcurl client against a small server on loopback that misbehaves on
// purpose. The engine pumps the client once a frame, as the app's main loop does.
class HttpManagerLoopbackTest : public SpineFixture {
protected:
    // The routes are registered before the server starts, and the client is placed in services
    // before StartApp, so the app starts with both ready.
    HttpManagerLoopbackTest() {
        auto& routes = server.Routes();
        routes.Post("/status/500", [](const auto&, auto& res) { res.status = 500; });
        routes.Post("/status/204", [](const auto&, auto& res) { res.status = 204; });
        routes.Post("/account/api/v1/acc/login/device", [](const auto&, auto& res) {
            res.set_header("Authorization", "Bearer loopback");
            // The body is AES text under the very key this header carries, so the client has to
            // take the key before it can read the body.
            res.set_header("x-hlmci", DESEncrypt::RSAEncrypt(kTestAesKey));
            res.set_content(AesText(R"({"code":0,"data":{}})"), "text/plain");
        });
        routes.Post("/garbage", [](const auto&, auto& res) {
            res.set_content("<html>502</html>", "text/html");
        });
        routes.Post("/slow", [](const auto&, auto& res) {
            std::this_thread::sleep_for(300ms);
            res.set_content("slow", "text/plain");
        });
        routes.Post("/fast", [](const auto&, auto& res) { res.set_content("fast", "text/plain"); });
        // Holds its answer until the fixture is torn down or 20 seconds pass. The client's stall
        // limit is one second, so it gives up long before that.
        routes.Post("/stall", [this](const auto&, auto& res) {
            std::unique_lock lock(stallMutex_);
            // The predicate covers a release that came before the wait began, as well as a
            // spurious wake-up.
            stallReleased_.wait_for(lock, 20s, [this] { return released_; });
            res.set_content("too late", "text/plain");
        });
        server.Start();

        services.httpClient = &curl;
        Engine().AddStage(engine::Engine::Stage::Pump, [this](float) { curl.Pump(); });
        StartApp();
        Step();
        deliveries.Subscribe();
    }

    // The destructor body runs before the members are destroyed, so a handler still held in /stall
    // is let go before the server is taken down.
    ~HttpManagerLoopbackTest() override {
        {
            std::lock_guard lock(stallMutex_);
            released_ = true;
        }
        stallReleased_.notify_all();
    }

    std::shared_ptr<WebData> Post(const std::string& path, bool encrypt = false) {
        return HttpManager::instance->HttpPostJson(server.BaseUrl() + path, *json::Parse("{}"),
                                                   encrypt);
    }
    // Counts transfers only: a finished exchange may still be waiting for its frame.
    bool Idle() { return curl.InFlight() == 0; }

    // Declared before the server and so destroyed after it, because the /stall handler uses all
    // three.
    std::mutex stallMutex_;
    std::condition_variable stallReleased_;
    bool released_ = false;
    testing_support::LoopbackServer server;
    http::CurlHttpClient curl{{.caFile = "", .stallSeconds = 1}};
    testing_support::DeliveredExchanges deliveries;
};

TEST_F(HttpManagerLoopbackTest, FailedExchangesGiveNoEventAndTheAppGoesOn) {
    Post("/status/500");
    Post("/status/204");
    Post("/stall");
    // Nothing listens on this port, so the connection itself fails, unlike the exchanges that get
    // a bad status or stall.
    HttpManager::instance->HttpPostJson(
        "http://127.0.0.1:" + std::to_string(testing_support::UnusedLoopbackPort()) + "/x",
        *json::Parse("{}"), false);
    const std::shared_ptr<WebData> fine = Post("/fast");
    ASSERT_TRUE(RunLoopUntil([&] { Step(); }, [&] { return Idle(); }));
    // Idle does not show that the last answer was delivered, so one more frame is run before
    // counting.
    Step();
    ASSERT_EQ(deliveries.got.size(), 1u);
    EXPECT_EQ(deliveries.got[0], fine);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(HttpManagerLoopbackTest, AKeyHandOutWithACredentialIsTakenAndAnUnreadableAnswerArrivesRaw) {
    const std::shared_ptr<WebData> signIn = Post("/account/api/v1/acc/login/device", true);
    ASSERT_TRUE(RunLoopUntil([&] { Step(); }, [&] { return deliveries.got.size() == 1; }));
    EXPECT_EQ(signIn->receivedData, R"({"code":0,"data":{}})");
    EXPECT_EQ(Const::desKey, kTestAesKey);
    EXPECT_EQ(DataManager::instance->GetData("Authorization"), "Bearer loopback");

    // The key from the sign-in is in force now, and HTML is no Base64, so the text arrives as
    // received with the error beside it.
    const std::shared_ptr<WebData> garbage = Post("/garbage", true);
    ASSERT_TRUE(RunLoopUntil([&] { Step(); }, [&] { return deliveries.got.size() == 2; }));
    EXPECT_EQ(garbage->receivedData, "<html>502</html>");
    EXPECT_TRUE(garbage->errMessage.has_value());
}

TEST_F(HttpManagerLoopbackTest, TwoCompletionsBeforeOneFrameArriveInCompletionOrderInThatFrame) {
    // Sent first but held for 300 ms, so it completes second; the order checked below is that of
    // completion, not of sending.
    const std::shared_ptr<WebData> slow = Post("/slow");
    const std::shared_ptr<WebData> fast = Post("/fast");
    // The client is pumped as the main loop would, but no frame runs until both are done.
    ASSERT_TRUE(RunLoopUntil([&] { curl.Pump(); }, [&] { return Idle(); }, 10s));
    EXPECT_TRUE(deliveries.got.empty());
    Step();
    ASSERT_EQ(deliveries.got.size(), 2u);
    EXPECT_EQ(deliveries.got[0], fast);
    EXPECT_EQ(deliveries.got[1], slow);
}

}  // namespace
}  // namespace zephyl
