#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "AccountPaths.h"
#include "DevServerFixture.h"
#include "RunLoopUntil.h"
#include "platform/http/CurlHttpClient.h"

namespace zephyl::devserver {
namespace {

using json::Json;

// Faults as the app's own HTTP client meets them, with its limits made short so that a stalled
// or endless answer ends within the test.
class FaultModesTest : public DevServerFixture {
protected:
    // The order matters: the settings file exists once the server runs, the client needs the
    // address and CA file from it, and the recorded sign-in needs both. A failed assertion here
    // makes GoogleTest skip the test body.
    void SetUp() override {
        StartServer();
        app_ = NewApp();
        const Json settings = json::Parse(testing_support::ReadFile(SettingsFile())).value();
        baseUrl_ = settings.at("ApiBaseUrl").get<std::string>();
        http::CurlHttpClientOptions options;
        options.caFile = settings.at("CaFile").get<std::string>();
        // The one-second stall limit ends the "stall" mode, and the limit of 1u << 20 bytes (1
        // MiB) ends "endless", which would otherwise keep sending.
        options.stallSeconds = 1;
        options.maxAnswerBytes = 1u << 20;
        client_ = std::make_unique<http::CurlHttpClient>(options);
        // The device's sign-in as the app encrypts it, to be sent again as it stands.
        const Exchange first = app_->Post(kDeviceLogin, LoginBody("device-1"));
        ASSERT_EQ(first.Code(), 0);
        signInBody_ = first.sentBody;
        // The length of a whole answer, against which later answers are judged complete or cut.
        signInAnswerSize_ = first.rawAnswer.size();
    }

    // Returns the HTTP status of the endpoint: 204 when the fault was taken, 400 when it was
    // refused.
    int SetFault(const std::string& device, const Json& fault) {
        return app_->PostRaw("/dev/faults?device=" + device, json::Serialize(fault), {}).status;
    }

    // The device's sign-in, sent again through the app's client.
    http::Response SignInAgain() {
        // No credential is sent, so the server has to find the device in the encrypted body.
        http::Request request;
        request.method = http::Request::Method::Post;
        request.url = baseUrl_ + kDeviceLogin;
        request.headers = {{"X-Hlmci", "1"}, {"Content-Type", "application/json"}};
        request.body = signInBody_;
        std::optional<http::Response> answer;
        // The answer arrives through the callback while Pump is driven below. If none comes in
        // time, the expectation fails and a default Response is returned, so callers need not
        // check for a missing value.
        client_->Send(std::move(request), [&](http::Response r) { answer = std::move(r); });
        EXPECT_TRUE(testing_support::RunLoopUntil([&] { client_->Pump(); },
                                                  [&] { return answer.has_value(); }));
        return answer.value_or(http::Response{});
    }

    std::unique_ptr<AppLikeClient> app_;
    std::string baseUrl_;
    std::unique_ptr<http::CurlHttpClient> client_;
    std::string signInBody_;
    std::size_t signInAnswerSize_ = 0;
};

TEST_F(FaultModesTest, EachModeAsTheAppsClientSeesItThenTheNextRequestIsServed) {
    using State = http::Response::State;
    struct Case {
        Json fault;
        State state;
        long status;  // when completed
    };
    // For the TransportFailed rows the status is 0 as a filler and is not compared.
    const Case cases[] = {
        {{{"mode", "delay"}, {"milliseconds", 300}}, State::Completed, 200},
        {{{"mode", "status-500"}}, State::Completed, 500},
        {{{"mode", "status-204"}}, State::Completed, 204},
        {{{"mode", "not-base64"}}, State::Completed, 200},
        {{{"mode", "truncated"}}, State::Completed, 200},
        {{{"mode", "drop"}}, State::TransportFailed, 0},
        // Longer than the client waits: the server holds it until the test stops the server.
        {{{"mode", "stall"}, {"milliseconds", 60'000}}, State::TransportFailed, 0},
        {{{"mode", "endless"}}, State::TransportFailed, 0},
    };
    for (const Case& c : cases) {
        const std::string mode = c.fault["mode"];
        SCOPED_TRACE(mode);
        Json fault = c.fault;
        fault["path"] = kDeviceLogin;
        // No count is given, so the fault takes a single request: the first SignInAgain below
        // meets it and the second is served normally.
        ASSERT_EQ(SetFault("device-1", fault), 204);

        // Taken before the request is sent, so the measured time includes the whole delay.
        const auto started = std::chrono::steady_clock::now();
        const http::Response faulted = SignInAgain();
        EXPECT_EQ(faulted.state, c.state) << faulted.error;
        if (c.state == State::Completed) {
            EXPECT_EQ(faulted.status, c.status);
        }
        if (mode == "delay") {
            EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(300));
            EXPECT_EQ(faulted.body.size(), signInAnswerSize_);
        } else if (mode == "status-500" || mode == "status-204") {
            EXPECT_EQ(faulted.body, "");
        } else if (mode == "not-base64") {
            // A plain, unencrypted answer would parse as JSON, so this shows the body is not one
            // of those either.
            EXPECT_FALSE(json::Parse(faulted.body));
        } else if (mode == "truncated") {
            // The division rounds down: an answer of 1001 bytes would be cut to 500.
            EXPECT_EQ(faulted.body.size(), signInAnswerSize_ / 2);
        }

        // Runs after every mode, including those that break the connection, to show that neither
        // the server nor the client stays stuck. The full length shows that the answer was not
        // shortened.
        const http::Response next = SignInAgain();
        EXPECT_EQ(next.status, 200);
        EXPECT_EQ(next.body.size(), signInAnswerSize_);
    }
}

TEST_F(FaultModesTest, AFaultTakesItsCountOfTheDevicesRequestsOnItsPathsAndNoOneElses) {
    ASSERT_EQ(
        SetFault("device-1", {{"path", "/account/api/v1/*"}, {"mode", "status-500"}, {"count", 2}}),
        204);
    // Another device, and this one's development endpoints, are served as usual.
    auto other = NewApp();
    EXPECT_EQ(other->Post(kDeviceLogin, LoginBody("device-2")).Code(), 0);
    EXPECT_EQ(app_->Get("/dev/account-id?device=device-1").first, 200);
    // The credential names the device's user on paths whose body names no device.
    EXPECT_EQ(app_->Post(kUserUpdate, {{"intimacy", "1"}}).status, 500);
    // The update above took the first of the two faults and this sign-in takes the second, so the
    // next one is served. Had the other device or the development endpoint used one up, this would
    // already be 200.
    EXPECT_EQ(SignInAgain().status, 500);
    EXPECT_EQ(SignInAgain().status, 200);

    // A path outside the prefix, then a fault turned off before it is used.
    ASSERT_EQ(SetFault("device-1", {{"path", kUserUpdate}, {"mode", "status-204"}}), 204);
    // The update fault is still waiting after this call, because a request on another path does
    // not use it up.
    EXPECT_EQ(app_->Post(kMembership, Json::object()).status, 200);
    // Turning it off names the same path. Without this step the update below would be answered
    // with 204.
    ASSERT_EQ(SetFault("device-1", {{"path", kUserUpdate}, {"mode", "off"}}), 204);
    EXPECT_EQ(app_->Post(kUserUpdate, {{"intimacy", "1"}}).Code(), 0);
}

TEST_F(FaultModesTest, ARequestFaultedBeforeItsBodyIsReadLeavesNothingOnTheConnection) {
    ASSERT_EQ(SetFault("device-1", {{"path", kChatCompletion}, {"mode", "status-500"}}), 204);
    // The app's client keeps connections: the second request would read the first one's body.
    for (const long status : {500L, 200L}) {
        http::Request request;
        request.method = http::Request::Method::Post;
        request.url = baseUrl_ + kChatCompletion;
        // The chat body names no device, so the credential is what ties the request to the fault
        // set for device-1.
        request.headers = {{"Authorization", app_->authorization},
                           {"Content-Type", "application/json"}};
        request.body =
            R"({"category":"DouBao","prompt_id":1,"lang_style":"撒娇","content":"在吗"})";
        std::optional<http::Response> answer;
        client_->Send(std::move(request), [&](http::Response r) { answer = std::move(r); });
        ASSERT_TRUE(testing_support::RunLoopUntil([&] { client_->Pump(); },
                                                  [&] { return answer.has_value(); }));
        // The first round meets the fault, and the second must be read as a request of its own.
        // Leftover bytes of the first body would be taken for the start of the second request.
        EXPECT_EQ(answer->status, status);
    }
}

TEST_F(FaultModesTest, TheEndpointRefusesWhatItCannotPlay) {
    // The reasons for refusal, in order: no path, a path without a leading slash, an unknown mode,
    // a delay without its length, a negative length, a length given as text, a length for a mode
    // that takes none, and a count of zero.
    const Json refused[] = {
        {{"mode", "status-500"}},
        {{"path", "account"}, {"mode", "status-500"}},
        {{"path", "/x"}, {"mode", "slow"}},
        {{"path", "/x"}, {"mode", "delay"}},
        {{"path", "/x"}, {"mode", "delay"}, {"milliseconds", -1}},
        {{"path", "/x"}, {"mode", "stall"}, {"milliseconds", "1000"}},
        {{"path", "/x"}, {"mode", "drop"}, {"milliseconds", 1000}},
        {{"path", "/x"}, {"mode", "drop"}, {"count", 0}},
    };
    for (const Json& fault : refused) EXPECT_EQ(SetFault("device-1", fault), 400) << fault;
    // The fault itself is acceptable here; the empty device name is what gets it refused.
    EXPECT_EQ(SetFault("", {{"path", "/x"}, {"mode", "drop"}}), 400);
    EXPECT_EQ(SignInAgain().status, 200);
}

}  // namespace
}  // namespace zephyl::devserver
