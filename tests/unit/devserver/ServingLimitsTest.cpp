#include <gtest/gtest.h>
#include <httplib.h>
#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "AccountPaths.h"
#include "DevServerFixture.h"
#include "RawConnection.h"
#include "TestFiles.h"

namespace zephyl::devserver {
namespace {

using json::Json;
using namespace std::chrono_literals;

constexpr std::size_t kGiB = std::size_t(1) << 30;
constexpr const char* kArticleList = "/applet/api/v1/rarebook/article/list/1";

// The resident size of this process, the server's included, in bytes.
std::size_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::size_t total = 0;
    std::size_t resident = 0;
    statm >> total >> resident;
    return resident * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

class ServingLimitsTest : public DevServerFixture {
protected:
    // Starts the server and reads its address from the app's settings.
    void Start(bool plainHttp) {
        StartServer(plainHttp);
        app_ = NewApp();
        const Json settings = json::Parse(testing_support::ReadFile(SettingsFile())).value();
        baseUrl_ = settings.at("ApiBaseUrl").get<std::string>();
        port_ = std::stoi(baseUrl_.substr(baseUrl_.rfind(':') + 1));
        if (const Json* caFile = json::Member(settings, "CaFile"))
            caFile_ = caFile->get<std::string>();
    }

    std::unique_ptr<httplib::Client> KeepAliveClient() const {
        auto client = std::make_unique<httplib::Client>(baseUrl_);
        client->set_keep_alive(true);
        if (!caFile_.empty()) client->set_ca_cert_path(caFile_.c_str());
        return client;
    }

    std::unique_ptr<AppLikeClient> app_;
    std::string baseUrl_;
    std::string caFile_;
    int port_ = 0;
};

TEST_F(ServingLimitsTest, TwoThousandIdleConnectionsLeaveTheWorkersToRequests) {
    // Both ends of every connection are files of this process.
    rlimit files{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &files), 0);
    if (files.rlim_cur < 5000 && files.rlim_max != files.rlim_cur) {
        files.rlim_cur = files.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &files);
    }
    if (files.rlim_cur < 5000) GTEST_SKIP() << "this process may open only " << files.rlim_cur;
    // However slow the machine, the idle connections are still open when they are looked at.
    servingLimits_.idleTime = std::chrono::minutes(5);
    Start(false);

    // More keep-alive connections than the server has workers, each idle after one answer...
    std::vector<std::unique_ptr<httplib::Client>> kept;
    for (int i = 0; i < 100; ++i) {
        kept.push_back(KeepAliveClient());
        const httplib::Result list = kept.back()->Get(kArticleList);
        ASSERT_TRUE(list && list->status == 200) << i;
    }
    // ...and connections that never sent a byte, not even to begin TLS.
    std::vector<std::unique_ptr<RawConnection>> silent;
    for (int i = 0; i < 2000; ++i) silent.push_back(std::make_unique<RawConnection>(port_));

    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(app_->Post(kDeviceLogin, LoginBody("device-1")).Code(), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - started, 1s);

    // They were kept open, not closed to make room.
    for (std::size_t i = 0; i < silent.size(); ++i) ASSERT_TRUE(silent[i]->Untouched()) << i;
    for (auto& client : kept) EXPECT_EQ(client->Get(kArticleList)->status, 200);
}

TEST_F(ServingLimitsTest, AGibibyteBodyIsRefusedUnread) {
    Start(true);
    const std::string head =
        "POST " + std::string(kDeviceLogin) +
        " HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Hlmci: 1\r\nContent-Length: " + std::to_string(kGiB) +
        "\r\n\r\n";
    // Declared and never sent: answered at once, not after waiting for it.
    {
        RawConnection connection(port_);
        ASSERT_TRUE(connection.Send(head));
        const std::string answer = connection.ReadAnswer(3s);
        EXPECT_EQ(StatusOf(answer), 413) << answer;
        EXPECT_NE(answer.find("Connection: close"), std::string::npos);
    }
    // Sent in full by a client that does not listen: the server reads no more than it throws away.
    const std::size_t before = ResidentBytes();
    RawConnection connection(port_);
    ASSERT_TRUE(connection.Send(head));
    std::atomic<std::size_t> sent = 0;
    std::thread sender([&] {
        const std::string piece(64 * 1024, 'x');
        while (sent < kGiB && connection.Send(piece)) sent += piece.size();
    });
    EXPECT_EQ(StatusOf(connection.ReadAnswer()), 413);
    sender.join();
    EXPECT_LT(ResidentBytes(), before + 64 * (std::size_t(1) << 20)) << sent << " bytes sent";

    EXPECT_EQ(app_->Post(kDeviceLogin, LoginBody("device-1")).Code(), 0);
}

TEST_F(ServingLimitsTest, DevelopmentEndpointsAnswerOnlyTheServersOwnAddress) {
    Start(false);
    ASSERT_EQ(app_->Post(kDeviceLogin, LoginBody("device-1")).Code(), 0);
    const std::string port = std::to_string(port_);
    const std::string otherPort = std::to_string(port_ + 1);
    using Headers = std::vector<std::pair<std::string, std::string>>;
    struct Case {
        Headers headers;
        bool answered;
    };
    const Case cases[] = {
        {{}, true},  // the client's own Host, 127.0.0.1:PORT
        {{{"Host", "localhost:" + port}}, true},
        {{{"Origin", "https://127.0.0.1:" + port}}, true},
        {{{"Host", "evil.example:" + port}}, false},
        {{{"Host", "127.0.0.1:" + otherPort}}, false},
        {{{"Host", "127.0.0.1"}}, false},
        {{{"Origin", "https://evil.example"}}, false},
        {{{"Origin", "http://127.0.0.1:" + otherPort}}, false},
        {{{"Origin", "null"}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.headers.empty() ? "no header" : c.headers[0].second);
        EXPECT_EQ(app_->Get("/dev/account-id?device=device-1", c.headers).first,
                  c.answered ? 200 : 403);
        if (c.answered) continue;
        // A page's cross-origin POST, which a browser sends without asking first: it changes
        // nothing.
        Headers asAPage = c.headers;
        asAPage.emplace_back("Content-Type", "text/plain");
        EXPECT_EQ(
            app_->PostRaw("/dev/nickname?device=device-1", R"({"nickname":"x"})", asAPage).status,
            403);
        EXPECT_EQ(app_->PostRaw("/dev/faults?device=device-1",
                                R"({"path":"/account/api/v1/*","mode":"status-500"})", asAPage)
                      .status,
                  403);
    }
    const Exchange signIn = app_->Post(kDeviceLogin, LoginBody("device-1"));
    EXPECT_EQ(signIn.status, 200);
    EXPECT_FALSE(signIn.answer.at("data").contains("nickname"));
}

}  // namespace
}  // namespace zephyl::devserver
