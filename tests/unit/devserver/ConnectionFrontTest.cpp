#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "ConnectionFront.h"
#include "RawConnection.h"
#include "Router.h"

namespace zephyl::devserver {
namespace {

using namespace std::chrono_literals;

constexpr const char* kHello = "GET /hello HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";

// The front over plain HTTP with a few routes of its own, and limits small enough to be reached.
class ConnectionFrontTest : public ::testing::Test {
protected:
    void Start(ServingLimits limits) {
        router_.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello", "text/plain");
        });
        router_.Get("/slow", [limits](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(limits.idleTime * 3);
            res.set_content("slow", "text/plain");
        });
        router_.Get("/throw",
                    [](const httplib::Request&, httplib::Response&) { throw std::bad_alloc(); });
        router_.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.body, "text/plain");
        });
        // Runs after the answer is written, outside the routes.
        router_.SetAccessLog([](const httplib::Request& req, const httplib::Response&) {
            if (req.path == "/log-fails") throw std::bad_alloc();
        });
        router_.Get("/log-fails", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("logged", "text/plain");
        });
        front_ = std::make_unique<ConnectionFront>(router_, nullptr, limits);
        port_ = front_->Bind("127.0.0.1", 0);
        serving_ = std::thread([this] { front_->Run(); });
    }

    void TearDown() override {
        if (!front_) return;
        front_->Stop();
        serving_.join();
    }

    // The answer to GET /hello on a new connection.
    std::string HelloOnANewConnection() {
        RawConnection connection(port_);
        connection.Send(kHello);
        return connection.ReadAnswer();
    }

    static ServingLimits Limits(std::chrono::milliseconds idleTime, std::size_t mostConnections) {
        ServingLimits limits;
        limits.idleTime = idleTime;
        limits.mostConnections = mostConnections;
        limits.mostBodyBytes = 1024;
        return limits;
    }

    Router router_{1024};
    std::unique_ptr<ConnectionFront> front_;
    int port_ = 0;
    std::thread serving_;
};

TEST_F(ConnectionFrontTest, ConnectionsThatWaitPastTheIdleTimeAreClosedOnesBeingServedAreNot) {
    Start(Limits(200ms, 100));
    RawConnection silent(port_);
    RawConnection served(port_);
    served.Send(kHello);
    EXPECT_EQ(StatusOf(served.ReadAnswer()), 200);
    // An answer that takes longer than the idle time is waited for.
    RawConnection slow(port_);
    slow.Send("GET /slow HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    EXPECT_EQ(StatusOf(slow.ReadAnswer()), 200);

    EXPECT_TRUE(silent.ClosedWithin(10s));
    EXPECT_TRUE(served.ClosedWithin(10s));
    EXPECT_TRUE(slow.ClosedWithin(10s));
}

TEST_F(ConnectionFrontTest, PastTheConnectionLimitTheLongestWaitingConnectionCloses) {
    Start(Limits(60s, 4));
    std::vector<std::unique_ptr<RawConnection>> waiting;
    for (int i = 0; i < 4; ++i) {
        waiting.push_back(std::make_unique<RawConnection>(port_));
        // Each is admitted before the next arrives, so that they wait in this order.
        waiting.back()->Send(kHello);
        ASSERT_EQ(StatusOf(waiting.back()->ReadAnswer()), 200);
    }
    EXPECT_EQ(StatusOf(HelloOnANewConnection()), 200);
    EXPECT_TRUE(waiting[0]->ClosedWithin(10s));
    for (int i = 1; i < 4; ++i) EXPECT_TRUE(waiting[i]->Untouched()) << i;
}

TEST_F(ConnectionFrontTest, RequestsSentTogetherAreAllAnswered) {
    Start(Limits(60s, 100));
    RawConnection connection(port_);
    connection.Send(std::string(kHello) +
                    "POST /echo HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 4\r\n\r\nping" +
                    kHello);
    EXPECT_EQ(StatusOf(connection.ReadAnswer()), 200);
    EXPECT_TRUE(connection.ReadAnswer().ends_with("\r\n\r\nping"));
    EXPECT_EQ(StatusOf(connection.ReadAnswer()), 200);
}

TEST_F(ConnectionFrontTest, AFailureEndsOnlyItsOwnRequestOrConnection) {
    Start(Limits(60s, 100));
    // Within a route: answered 500, and the connection serves on.
    RawConnection connection(port_);
    connection.Send("GET /throw HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    EXPECT_EQ(StatusOf(connection.ReadAnswer()), 500);
    connection.Send(kHello);
    EXPECT_EQ(StatusOf(connection.ReadAnswer()), 200);
    // Outside the routes: the connection closes, the server serves the next one.
    connection.Send("GET /log-fails HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    EXPECT_EQ(StatusOf(connection.ReadAnswer()), 200);
    EXPECT_TRUE(connection.ClosedWithin(10s));
    EXPECT_EQ(StatusOf(HelloOnANewConnection()), 200);
}

TEST_F(ConnectionFrontTest, ARequestOverItsLimitsIsCutOffAndItsConnectionClosed) {
    Start(Limits(60s, 100));
    const std::string flood(100 * 1024, 'a');
    struct Case {
        const char* what;
        std::string sent;
        int status;  // 0: no answer is needed
    };
    const Case cases[] = {
        {"a declared body over the limit, sent",
         "POST /echo HTTP/1.1\r\nContent-Length: 2048\r\n\r\n" + std::string(2048, 'b'), 413},
        {"a declared length past any number",
         "POST /echo HTTP/1.1\r\nContent-Length: 99999999999999999999999\r\n\r\n", 413},
        {"a length that is not a number", "POST /echo HTTP/1.1\r\nContent-Length: 12ab\r\n\r\n",
         400},
        {"a chunked body over the limit",
         "POST /echo HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n" + std::string("800\r\n") +
             std::string(2048, 'c') + "\r\n0\r\n\r\n",
         400},
        {"a request line without end", "GET /" + flood, 0},
        {"a header without end", "GET /hello HTTP/1.1\r\nX-Flood: " + flood, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RawConnection connection(port_);
        connection.Send(c.sent);
        if (c.status != 0) {
            EXPECT_EQ(StatusOf(connection.ReadAnswer()), c.status);
        }
        EXPECT_TRUE(connection.ClosedWithin(10s));
    }
    EXPECT_EQ(StatusOf(HelloOnANewConnection()), 200);
}

}  // namespace
}  // namespace zephyl::devserver
