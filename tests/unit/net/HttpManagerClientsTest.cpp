#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include "DeliveredExchanges.h"
#include "EnvelopeText.h"
#include "FakeHttpClient.h"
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

// How the server answers a path.
struct Reply {
    enum class Way {
        Answered,     // at once
        Late,         // after the others sent with it
        Stalled,      // never, until the client gives up
        Unreachable,  // nothing listens
    };
    long status = 200;
    std::string body{};
    std::vector<http::Header> headers{};
    Way way = Way::Answered;
};

// The fake client, answered by the test in the order the replies ask for.
class FakeClientRig {
public:
    FakeClientRig(AppServices& /*services*/, engine::Engine& /*engine*/,
                  testing_support::FakeHttpClient& fake)
        : fake_(fake) {}

    std::string Address(const std::string& path) const { return "https://api.test" + path; }
    void Serve(const std::string& path, Reply reply) { replies_[Address(path)] = std::move(reply); }
    // Completes every request sent, without a frame between them: the late ones last.
    void CompleteAll() {
        for (const bool late : {false, true})
            for (std::size_t i = 0; i < fake_.Requests().size(); ++i) {
                if (fake_.Requests()[i].completed) continue;
                const Reply& reply = replies_.at(fake_.Requests()[i].request.url);
                if ((reply.way == Reply::Way::Late) != late) continue;
                if (reply.way == Reply::Way::Stalled || reply.way == Reply::Way::Unreachable)
                    fake_.FailTransport(i);
                else
                    fake_.Answer(i, reply.status, reply.body, reply.headers);
            }
    }

private:
    testing_support::FakeHttpClient& fake_;
    std::map<std::string, Reply> replies_;
};

// The libcurl client against a server on loopback, pumped once a frame as the app's main loop
// pumps it.
class LoopbackRig {
public:
    LoopbackRig(AppServices& services, engine::Engine& engine,
                testing_support::FakeHttpClient& /*fake*/) {
        const auto serve = [this](const httplib::Request& req, httplib::Response& res) {
            Reply reply;
            {
                std::lock_guard lock(mutex_);
                reply = replies_.at(req.path);
            }
            if (reply.way == Reply::Way::Late) std::this_thread::sleep_for(300ms);
            if (reply.way == Reply::Way::Stalled) {
                std::unique_lock lock(mutex_);
                released_.wait_for(lock, 20s, [this] { return releasing_; });
            }
            res.status = static_cast<int>(reply.status);
            for (const http::Header& header : reply.headers)
                res.set_header(header.name, header.value);
            res.set_content(reply.body, "text/plain");
        };
        server_.Routes().Post(R"(/.*)", serve);
        server_.Routes().Get(R"(/.*)", serve);
        server_.Start();
        services.httpClient = &curl_;
        engine.AddStage(engine::Engine::Stage::Pump, [this](float) { curl_.Pump(); });
    }
    ~LoopbackRig() {
        {
            std::lock_guard lock(mutex_);
            releasing_ = true;
        }
        released_.notify_all();
    }

    std::string Address(const std::string& path) const {
        std::lock_guard lock(mutex_);
        auto it = replies_.find(path);
        if (it != replies_.end() && it->second.way == Reply::Way::Unreachable)
            return "http://127.0.0.1:" + std::to_string(testing_support::UnusedLoopbackPort()) +
                   path;
        return server_.BaseUrl() + path;
    }
    void Serve(const std::string& path, Reply reply) {
        std::lock_guard lock(mutex_);
        replies_[path] = std::move(reply);
    }
    // Pumps the client, as the main loop would, but runs no frame until every transfer is done.
    void CompleteAll() {
        ASSERT_TRUE(
            RunLoopUntil([&] { curl_.Pump(); }, [&] { return curl_.InFlight() == 0; }, 10s));
    }

private:
    mutable std::mutex mutex_;
    std::condition_variable released_;
    bool releasing_ = false;
    std::map<std::string, Reply> replies_;
    testing_support::LoopbackServer server_;
    // A stalled answer is given up on after a second of silence.
    http::CurlHttpClient curl_{{.caFile = "", .stallSeconds = 1}};
};

// HttpManager's delivery, the same over the fake client and over libcurl on loopback.
template <class Rig>
class HttpManagerClientsTest : public SpineFixture {
protected:
    HttpManagerClientsTest() : rig(services, Engine(), http) {
        StartApp();
        Step();
        deliveries.Subscribe();
    }

    std::shared_ptr<WebData> Post(const std::string& path, Reply reply, bool encrypt = false) {
        rig.Serve(path, std::move(reply));
        return HttpManager::instance->HttpPostJson(rig.Address(path), *json::Parse("{}"), encrypt);
    }
    std::shared_ptr<WebData> Get(const std::string& path, Reply reply) {
        rig.Serve(path, std::move(reply));
        return HttpManager::instance->HttpGet(rig.Address(path));
    }
    void CompleteAll() { rig.CompleteAll(); }

    Rig rig;
    testing_support::DeliveredExchanges deliveries;
};

using Clients = ::testing::Types<FakeClientRig, LoopbackRig>;
class ClientNames {
public:
    template <class Rig>
    static std::string GetName(int) {
        return std::is_same_v<Rig, FakeClientRig> ? "FakeClient" : "Loopback";
    }
};
TYPED_TEST_SUITE(HttpManagerClientsTest, Clients, ClientNames);

TYPED_TEST(HttpManagerClientsTest, FailedExchangesGiveNoEventKeepNoCredentialAndTheAppGoesOn) {
    const std::vector<http::Header> credential = {{"Authorization", "Bearer dropped"}};
    this->Post("/status/500", {.status = 500, .headers = credential}, true);
    this->Post("/status/204", {.status = 204, .headers = credential}, true);
    this->Post("/status/404", {.status = 404, .headers = credential}, true);
    this->Post("/stall", {.way = Reply::Way::Stalled});
    this->Post("/unreachable", {.way = Reply::Way::Unreachable});
    this->Get("/get/500", {.status = 500});
    const std::shared_ptr<WebData> fine = this->Post("/fine", {.body = "fine"});
    this->CompleteAll();
    this->Step(2);
    ASSERT_EQ(this->deliveries.got.size(), 1u);
    EXPECT_EQ(this->deliveries.got[0], fine);
    EXPECT_EQ(DataManager::instance->GetData("Authorization"), std::nullopt);
    EXPECT_TRUE(this->Errors().empty());
}

TYPED_TEST(HttpManagerClientsTest,
           AKeyHandOutWithACredentialIsTakenAndAnUnreadableAnswerArrivesRaw) {
    const std::shared_ptr<WebData> signIn =
        this->Post("/account/api/v1/acc/login/device",
                   {.body = AesText(R"({"code":0,"data":{}})"),
                    .headers = {{"Authorization", "Bearer signed-in"},
                                {"x-hlmci", DESEncrypt::RSAEncrypt(kTestAesKey)}}},
                   true);
    this->CompleteAll();
    this->Step();
    ASSERT_EQ(this->deliveries.got.size(), 1u);
    EXPECT_EQ(signIn->receivedData, R"({"code":0,"data":{}})");
    EXPECT_EQ(Const::desKey, kTestAesKey);
    EXPECT_EQ(DataManager::instance->GetData("Authorization"), "Bearer signed-in");
    EXPECT_EQ(this->preferences.Get("Authorization"), "Bearer signed-in");

    const std::shared_ptr<WebData> garbage =
        this->Post("/garbage", {.body = "<html>502</html>"}, true);
    this->CompleteAll();
    this->Step();
    ASSERT_EQ(this->deliveries.got.size(), 2u);
    EXPECT_EQ(garbage->receivedData, "<html>502</html>");
    EXPECT_TRUE(garbage->errMessage.has_value());
}

TYPED_TEST(HttpManagerClientsTest, CompletionsBeforeOneFrameArriveInCompletionOrderInThatFrame) {
    const std::shared_ptr<WebData> late =
        this->Post("/late", {.body = "late", .way = Reply::Way::Late});
    const std::shared_ptr<WebData> early = this->Post("/early", {.body = "early"});
    this->CompleteAll();
    EXPECT_TRUE(this->deliveries.got.empty());
    this->Step();
    ASSERT_EQ(this->deliveries.got.size(), 2u);
    EXPECT_EQ(this->deliveries.got[0], early);
    EXPECT_EQ(this->deliveries.got[1], late);
}

}  // namespace
}  // namespace zephyl
