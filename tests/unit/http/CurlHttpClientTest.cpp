/*
 * Sends real requests from CurlHttpClient to a small HTTP server on loopback and checks answers,
 * limits and failures. Send starts a transfer, and its completion waits until the test's thread
 * calls Pump; Exchange wraps the two for a single request. The routes run on the server's threads
 * and share a counter and a release flag with the test. A handler held by the stalling route has
 * to be released before the server is torn down.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

#include "LoopbackServer.h"
#include "RunLoopUntil.h"
#include "platform/http/CurlHttpClient.h"

namespace zephyl::http {
namespace {

using testing_support::LoopbackServer;
using testing_support::RunLoopUntil;
using testing_support::UnusedLoopbackPort;

// Leaves the method at its default, which the GET routes answer.
Request Get(std::string url) {
    Request request;
    request.url = std::move(url);
    return request;
}

class CurlHttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The routes are registered before the server starts, so no request can arrive ahead of
        // its handler.
        httplib::Server& routes = server_.Routes();
        routes.Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.status = std::stoi(req.matches[1]);
            // A 204 answer has no body by the HTTP standard, so none is set.
            if (res.status != 204) res.set_content("status " + req.matches[1].str(), "text/plain");
        });
        routes.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            // What the server saw goes back as answer headers, so a test can check the request's
            // headers from the client's side.
            res.set_header("X-Seen-Auth", req.get_header_value("Authorization"));
            res.set_header("X-Seen-Type", req.get_header_value("Content-Type"));
            res.set_header("X-HLMCI", "key-text");
            // Two values under one name, to show which of them a lookup returns.
            res.headers.emplace("X-Twice", "first");
            res.headers.emplace("X-Twice", "second");
            res.set_content(req.body, "application/octet-stream");
        });
        routes.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            // Long enough for a /fast request sent after this one to finish first.
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
            res.set_content("slow", "text/plain");
        });
        routes.Get("/fast", [this](const httplib::Request&, httplib::Response& res) {
            // Counted before the answer is sent, so the counter shows that a request arrived, not
            // that the client has its answer.
            ++served_;
            res.set_content("fast", "text/plain");
        });
        routes.Get("/port", [](const httplib::Request& req, httplib::Response& res) {
            // The port of the client's end of the connection, which stays the same only while the
            // connection is reused.
            res.set_content(std::to_string(req.remote_port), "text/plain");
        });
        // An answer without end, 64 KiB a chunk for as long as someone reads.
        routes.Get("/endless", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
                const std::string chunk(64 * 1024, 'x');
                // A failed write returns false, which ends the answer once the client has gone.
                return sink.write(chunk.data(), chunk.size());
            });
        });
        // One byte every 100 ms, never slow enough to count as stalled, for ten seconds.
        routes.Get("/trickle", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider(
                "text/plain", [](size_t offset, httplib::DataSink& sink) {
                    // `offset` is the number of bytes sent so far, so the answer ends in the
                    // regular way after 100 bytes.
                    if (offset >= 100) {
                        sink.done();
                        return true;
                    }
                    std::this_thread::sleep_for(std::chrono::milliseconds(100));
                    return sink.write("x", 1);
                });
        });
        // Accepts the request and then sends nothing until the test ends.
        routes.Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(stallMutex_);
            // The predicate covers spurious wake-ups and a release that came before the wait. The
            // time limit frees the server's thread even if no release comes.
            stallReleased_.wait_for(lock, std::chrono::seconds(20), [this] { return released_; });
            res.set_content("late", "text/plain");
        });
        server_.Start();
    }

    // Runs before the members are destroyed. A handler still waiting could otherwise keep a server
    // thread busy for up to 20 s.
    void TearDown() override { ReleaseStalled(); }

    void ReleaseStalled() {
        {
            // Setting the flag under the mutex keeps a handler from missing the wake-up between
            // testing the flag and going to sleep. A second call changes nothing, so a test may
            // release early and leave TearDown to do it again.
            std::lock_guard lock(stallMutex_);
            released_ = true;
        }
        stallReleased_.notify_all();
    }

    std::string Url(const std::string& path) const { return server_.BaseUrl() + path; }

    // Sends one request and pumps until its completion has run.
    Response Exchange(CurlHttpClient& client, Request request) {
        std::optional<Response> answer;
        client.Send(std::move(request), [&](Response response) { answer = std::move(response); });
        // An ASSERT cannot be used in a function that returns a value, so a timeout is recorded
        // here and the caller gets a default Response.
        EXPECT_TRUE(RunLoopUntil([&] { client.Pump(); }, [&] { return answer.has_value(); }));
        return answer.value_or(Response{});
    }

    // Atomic because server threads raise it while the test's thread reads it.
    std::atomic<int> served_ = 0;
    std::mutex stallMutex_;
    std::condition_variable stallReleased_;
    // Guarded by stallMutex_.
    bool released_ = false;
    // Declared last and so destroyed first, while the counter, mutex and condition its handlers
    // use still exist.
    LoopbackServer server_;
};

TEST_F(CurlHttpClientTest, StatusAndBodyArriveAsSent) {
    struct Case {
        int status;
        const char* body;
    };
    CurlHttpClient client;
    for (const Case& expected : {Case{200, "status 200"}, Case{204, ""}, Case{404, "status 404"},
                                 Case{500, "status 500"}}) {
        SCOPED_TRACE(expected.status);
        const Response response =
            Exchange(client, Get(Url("/status/" + std::to_string(expected.status))));
        // An HTTP error such as 404 or 500 is still a completed exchange; TransportFailed is for
        // requests that got no full answer.
        EXPECT_EQ(response.state, Response::State::Completed);
        EXPECT_EQ(response.status, expected.status);
        EXPECT_EQ(response.body, expected.body);
    }
}

TEST_F(CurlHttpClientTest, PostSendsHeadersAndBodyBytesAndAnswerHeadersMatchWithoutCase) {
    // Binary and long enough that libcurl would otherwise wait for "100 Continue".
    std::string body(4000, 'x');
    // Handling the body as a C string would cut it after ten bytes, at this zero.
    body[10] = '\0';
    body[11] = '\xff';
    Request request;
    request.method = Request::Method::Post;
    request.url = Url("/echo");
    request.headers = {{"Content-Type", "application/json"}, {"Authorization", "Bearer abc"}};
    request.body = body;

    CurlHttpClient client;
    const Response response = Exchange(client, request);

    EXPECT_EQ(response.state, Response::State::Completed);
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, body);
    EXPECT_EQ(response.HeaderValue("x-hlmci"), "key-text");
    EXPECT_EQ(response.HeaderValue("X-SEEN-AUTH"), "Bearer abc");
    EXPECT_EQ(response.HeaderValue("x-seen-type"), "application/json");
    // Of a repeated header the first value is returned.
    EXPECT_EQ(response.HeaderValue("X-Twice"), "first");
    EXPECT_EQ(response.HeaderValue("X-Absent"), std::nullopt);
}

// The test servers drop empty header values when they parse, so this one
// reads the request's bytes off a plain socket.
TEST_F(CurlHttpClientTest, AHeaderWithAnEmptyValueIsStillSent) {
    // The port in `address` stays 0, so bind picks a free one and getsockname reads back which.
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listener, 1), 0);
    socklen_t length = sizeof address;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    std::string received;
    // The peer needs its own thread, because Exchange keeps this one busy pumping until the answer
    // is there.
    std::thread peer([&] {
        const int connection = ::accept(listener, nullptr, nullptr);
        char buffer[4096];
        // The request may arrive in several pieces, so reading goes on until the blank line that
        // ends the headers. A closed connection or an error ends it too.
        while (received.find("\r\n\r\n") == std::string::npos) {
            const ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            received.append(buffer, static_cast<std::size_t>(n));
        }
        // A 204 needs no length or body, so the client knows the answer is over at the blank line.
        // The terminating zero of the array is not sent.
        const char answer[] = "HTTP/1.1 204 No Content\r\n\r\n";
        ::send(connection, answer, sizeof answer - 1, 0);
        ::close(connection);
    });
    Request request;
    request.url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/";
    request.headers = {{"Authorization", ""}};
    CurlHttpClient client;
    Exchange(client, request);
    // The join comes before `received` is read, which is why the string needs no lock.
    peer.join();
    ::close(listener);
    // libcurl takes "Name:" with nothing after it as an order to leave the header out. An empty
    // value has to be handed to it as "Name;" to go out in this form.
    EXPECT_NE(received.find("\r\nAuthorization:\r\n"), std::string::npos) << received;
}

TEST_F(CurlHttpClientTest, CompletionsRunOnThePumpingThreadInTheOrderTransfersFinished) {
    CurlHttpClient client;
    std::vector<std::string> order;
    std::vector<std::thread::id> threads;
    // The slow request is sent first, so the order of sending and the order of finishing differ.
    for (const char* path : {"/slow", "/fast"}) {
        client.Send(Get(Url(path)), [&](Response response) {
            order.push_back(response.body);
            threads.push_back(std::this_thread::get_id());
        });
    }
    EXPECT_EQ(client.InFlight(), 2u);

    ASSERT_TRUE(RunLoopUntil([&] { client.Pump(); }, [&] { return client.InFlight() == 0; }));
    EXPECT_EQ(order, (std::vector<std::string>{"fast", "slow"}));
    for (std::thread::id id : threads) EXPECT_EQ(id, std::this_thread::get_id());
}

// A loop that would sleep out its frame waits for an answer instead: it wakes as soon as one is
// waiting for the next pump, and not at all while the only transfer is stalled.
TEST_F(CurlHttpClientTest, WaitingForAnAnswerEndsWhenOneIsReady) {
    CurlHttpClient client;
    // Nothing has been sent yet, so there is nothing to wait for.
    EXPECT_FALSE(client.WaitForAnswer(std::chrono::milliseconds(0)));
    bool stalledAnswered = false;
    client.Send(Get(Url("/stall")), [&](Response) { stalledAnswered = true; });
    // The stalled transfer is under way but has no answer, so the wait runs out its 50 ms.
    EXPECT_FALSE(client.WaitForAnswer(std::chrono::milliseconds(50)));
    std::optional<Response> answer;
    client.Send(Get(Url("/status/200")), [&](Response response) { answer = std::move(response); });
    // Far longer than the exchange takes: only a missed wake-up would wait it out.
    ASSERT_TRUE(client.WaitForAnswer(std::chrono::seconds(20)));
    EXPECT_FALSE(answer) << "the completion waits for the pump";
    client.Pump();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
    // Taking the ready answer leaves the stalled request untouched.
    EXPECT_FALSE(stalledAnswered);
    ReleaseStalled();
}

TEST_F(CurlHttpClientTest, KeepsTheConnectionForTheNextRequest) {
    CurlHttpClient client;
    const Response first = Exchange(client, Get(Url("/port")));
    const Response second = Exchange(client, Get(Url("/port")));
    // Two failed exchanges would also have equal bodies, so an empty one is ruled out first.
    EXPECT_FALSE(first.body.empty());
    EXPECT_EQ(first.body, second.body);
}

// The environment's proxy is a port nothing listens on: a request that went through it fails.
TEST_F(CurlHttpClientTest, NoLoopbackAddressGoesThroughTheEnvironmentsProxy) {
    const std::string deadProxy = "http://127.0.0.1:" + std::to_string(UnusedLoopbackPort());
    // libcurl reads http_proxy in lower case only, but accepts the other names in upper case as
    // well. They are set before the client is created.
    for (const char* variable : {"http_proxy", "HTTPS_PROXY", "ALL_PROXY"})
        ::setenv(variable, deadProxy.c_str(), 1);
    LoopbackServer elsewhere;
    elsewhere.Routes().Get("/fast", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("fast", "text/plain");
    });
    elsewhere.Start("127.0.0.2");
    CurlHttpClient client;
    for (const std::string& url :
         {Url("/fast"), elsewhere.BaseUrl() + "/fast",
          "http://localhost:" + std::to_string(server_.Port()) + "/fast"}) {
        const Response response = Exchange(client, Get(url));
        EXPECT_EQ(response.status, 200) << url << ": " << response.error;
    }
    // The proxy is there for everything else.
    const Response remote = Exchange(client, Get("http://192.0.2.1/"));
    EXPECT_EQ(remote.state, Response::State::TransportFailed);
    // The error names the proxy's address and not the one asked for, which shows that the request
    // went to the proxy.
    EXPECT_NE(remote.error.find("127.0.0.1"), std::string::npos) << remote.error;
    // The environment belongs to the whole process, so the variables would otherwise reach later
    // tests.
    for (const char* variable : {"http_proxy", "HTTPS_PROXY", "ALL_PROXY"}) ::unsetenv(variable);
}

TEST_F(CurlHttpClientTest, RefusedConnectionIsATransportFailure) {
    CurlHttpClient client;
    const Response response = Exchange(
        client, Get("http://127.0.0.1:" + std::to_string(UnusedLoopbackPort()) + "/status/200"));
    EXPECT_EQ(response.state, Response::State::TransportFailed);
    // Without an HTTP answer the status stays 0.
    EXPECT_EQ(response.status, 0);
    EXPECT_FALSE(response.error.empty());
    // A failed request leaves the count just as a completed one does.
    EXPECT_EQ(client.InFlight(), 0u);
}

TEST_F(CurlHttpClientTest, StalledTransferEndsAsATransportFailure) {
    CurlHttpClientOptions options;
    // One second, far below the 20 s for which the handler may hold its answer.
    options.stallSeconds = 1;
    CurlHttpClient client(options);
    const Response response = Exchange(client, Get(Url("/stall")));
    EXPECT_EQ(response.state, Response::State::TransportFailed);
    EXPECT_TRUE(response.body.empty());
    EXPECT_TRUE(response.headers.empty());
}

TEST_F(CurlHttpClientTest, AnAnswerTooLargeOrTooSlowEndsAsATransportFailure) {
    struct Case {
        const char* path;
        std::size_t maxAnswerBytes;
        long deadlineSeconds;
    };
    // Each limit alone: the endless answer would outlast any deadline, the trickle any size.
    for (const Case& c : {Case{"/endless", 1 << 20, 60}, Case{"/trickle", 1 << 20, 1}}) {
        CurlHttpClientOptions options;
        options.maxAnswerBytes = c.maxAnswerBytes;
        options.deadlineSeconds = c.deadlineSeconds;
        CurlHttpClient client(options);
        const Response response = Exchange(client, Get(Url(c.path)));
        EXPECT_EQ(response.state, Response::State::TransportFailed) << c.path;
        EXPECT_LE(response.body.size(), c.maxAnswerBytes) << c.path;
        // An answer within the limits still arrives whole.
        EXPECT_EQ(Exchange(client, Get(Url("/fast"))).body, "fast");
    }
}

TEST_F(CurlHttpClientTest, ThrowingCompletionLeavesTheLaterOnesForTheNextPump) {
    CurlHttpClient client;
    int ran = 0;
    auto firstThrows = [&](Response) {
        // Both requests share this completion and counter, so whichever runs first throws and the
        // other returns normally.
        if (++ran == 1) throw std::runtime_error("listener failed");
    };
    client.Send(Get(Url("/fast")), firstThrows);
    client.Send(Get(Url("/fast")), firstThrows);
    // Not pumping meanwhile, so that both completions are queued for the same pump.
    ASSERT_TRUE(RunLoopUntil([] {}, [&] { return served_ >= 2; }));
    // The counter rises before the answers go out, so this pause gives them time to reach the
    // client.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));

    EXPECT_THROW(client.Pump(), std::runtime_error);
    EXPECT_EQ(ran, 1);
    // The completion that threw is no longer counted, while the one still queued is.
    EXPECT_EQ(client.InFlight(), 1u);
    EXPECT_TRUE(RunLoopUntil([&] { client.Pump(); }, [&] { return ran == 2; }));
    EXPECT_EQ(client.InFlight(), 0u);
}

TEST_F(CurlHttpClientTest, DestroyingTheClientDropsPendingCompletions) {
    bool called = false;
    {
        CurlHttpClient client;
        client.Send(Get(Url("/stall")), [&](Response) { called = true; });
        // Gives the request time to reach the handler, so the client is destroyed in the middle of
        // a transfer.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        client.Pump();
    }
    // `called` is declared outside the block, so it outlives the client and can be checked after
    // the destructor.
    EXPECT_FALSE(called);
}

// Needs no server, as the constructor itself checks the file, and so does without the fixture.
TEST(CurlHttpClientOptionsTest, AMissingCaFileIsAClearError) {
    try {
        CurlHttpClientOptions options;
        options.caFile = "/nonexistent/ca.pem";
        CurlHttpClient client(options);
        FAIL() << "expected an error";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "http: CaFile /nonexistent/ca.pem is not a readable file");
    }
}

}  // namespace
}  // namespace zephyl::http
