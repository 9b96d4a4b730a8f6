#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "AccountPaths.h"
#include "AppLikeClient.h"
#include "BuildTree.h"
#include "TestFiles.h"
#include "net/DESEncrypt.h"

extern char** environ;

namespace zephyl::devserver {
namespace {

using json::Json;

// The built zephyl-devserver run as a child process, its standard output read line by line.
class ServerProcess {
public:
    explicit ServerProcess(const std::vector<std::string>& arguments) {
        int pipeFds[2];
        if (::pipe(pipeFds) != 0) throw std::runtime_error("pipe failed");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
        const std::string program =
            (testing_support::BuildTreeFolder() / "devserver/zephyl-devserver").string();
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        const int spawned =
            posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipeFds[1]);
        output_ = pipeFds[0];
        if (spawned != 0) throw std::runtime_error("cannot start " + program);
    }

    ~ServerProcess() {
        // After Stop or Wait pid_ is 0 and there is nothing left to end. The check matters because
        // kill with pid 0 signals the caller's whole process group, the test included.
        if (pid_ > 0) Stop();
        ::close(output_);
    }

    // The next output line that starts with `prefix`; empty when the time runs out or output ends.
    std::string LineStartingWith(const std::string& prefix,
                                 std::chrono::seconds limit = std::chrono::seconds(120)) {
        // One deadline covers the whole call, so a stream of lines that do not match cannot extend
        // the wait.
        const auto deadline = std::chrono::steady_clock::now() + limit;
        for (;;) {
            // Uses up the buffered lines before reading more. Lines that do not match are dropped
            // for good, so callers must ask for lines in the order the server prints them. A line
            // without its newline yet stays in buffer_ for the next round or the next call.
            for (std::size_t end; (end = buffer_.find('\n')) != std::string::npos;) {
                std::string line = buffer_.substr(0, end);
                buffer_.erase(0, end + 1);
                if (line.starts_with(prefix)) return line;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            pollfd readable{output_, POLLIN, 0};
            if (left.count() <= 0 || ::poll(&readable, 1, static_cast<int>(left.count())) <= 0)
                return "";
            char chunk[4096];
            const ssize_t n = ::read(output_, chunk, sizeof chunk);
            if (n <= 0) return "";
            buffer_.append(chunk, static_cast<std::size_t>(n));
        }
    }

    // Sends SIGTERM and returns the exit status (-1 when it did not exit normally).
    int Stop() {
        ::kill(pid_, SIGTERM);
        return Wait();
    }

    // Blocks until the child has ended and reaps it. Clearing pid_ tells the destructor that no
    // child is left; a child killed by a signal yields -1.
    int Wait() {
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = 0;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid_ = 0;
    int output_ = -1;
    std::string buffer_;
};

mode_t ModeOf(const std::filesystem::path& path) {
    struct stat status {};
    ::stat(path.c_str(), &status);
    // Drops the file type bits, so the result compares directly with values such as 0600.
    return status.st_mode & 0777;
}

TEST(DevServerProcessTest,
     FirstRunMakesPrivateKeysAndSettingsThatTheAppCanUseAndLaterRunsKeepThem) {
    testing_support::ScratchDirectory scratch;
    const std::filesystem::path dataDir = scratch / "data";
    const std::filesystem::path settingsFile = scratch / "settings.json";
    // Port 0 lets the system pick a free port. Both runs share these arguments, so the second one
    // finds the data directory of the first.
    const std::vector<std::string> arguments = {"--listen",         "127.0.0.1:0",
                                                "--data-dir",       dataDir.string(),
                                                "--write-settings", settingsFile.string()};
    std::string firstPublicKey;
    {
        ServerProcess server(arguments);
        const std::string listening = server.LineStartingWith("zephyl-devserver: listening on ");
        ASSERT_FALSE(listening.empty());
        const std::string baseUrl = listening.substr(listening.rfind(' ') + 1);
        EXPECT_TRUE(baseUrl.starts_with("https://127.0.0.1:")) << baseUrl;
        // The printed address has to carry the port really bound, not the 0 that was asked for.
        EXPECT_NE(baseUrl, "https://127.0.0.1:0");

        const Json settings = json::Parse(testing_support::ReadFile(settingsFile)).value();
        EXPECT_EQ(settings.at("ApiBaseUrl"), baseUrl);
        EXPECT_EQ(settings.at("RsaPublicKeyPem").get<std::string>().size(), 786u);
        // The private key's length depends on its numbers' leading bytes (3192 or a few more
        // characters); what matters is that the app's own reader takes it.
        const std::string privateKey = settings.at("RsaPrivateKeyPem").get<std::string>();
        EXPECT_EQ(privateKey.find('\n'), std::string::npos);
        EXPECT_NO_THROW(DESEncrypt::PrivateKeyPemToXml(privateKey));
        EXPECT_TRUE(std::filesystem::exists(settings.at("CaFile").get<std::string>()));
        firstPublicKey = settings.at("RsaPublicKeyPem");

        EXPECT_EQ(ModeOf(dataDir), 0700u);
        EXPECT_EQ(ModeOf(settingsFile), 0600u);
        for (const auto& entry : std::filesystem::directory_iterator(dataDir)) {
            SCOPED_TRACE(entry.path().string());
            EXPECT_EQ(ModeOf(entry.path()), 0600u);
        }

        AppLikeClient app(settingsFile);
        EXPECT_EQ(app.Post(kDeviceLogin, LoginBody("device-1")).Code(), 0);
        EXPECT_EQ(
            app.Post(kSmsCode, Json{{"mobile_phone_number", "13800000000"}, {"type", "login"}})
                .Code(),
            0);
        const std::string sms = server.LineStartingWith("SMS code for 13800000000: ");
        ASSERT_FALSE(sms.empty());
        // The printed line ends in the four-character code, which must equal what the development
        // endpoint returns for the same number.
        EXPECT_EQ(app.Get("/dev/sms-code?phone=13800000000").second, sms.substr(sms.size() - 4));

        // SIGTERM must lead to a normal exit with status 0. Stopping here also ends the first run
        // before the second opens the same data directory.
        EXPECT_EQ(server.Stop(), 0);
    }
    ServerProcess again(arguments);
    ASSERT_FALSE(again.LineStartingWith("zephyl-devserver: listening on ").empty());
    const Json settings = json::Parse(testing_support::ReadFile(settingsFile)).value();
    // An equal public key shows that the second run loaded the stored keys instead of making new
    // ones.
    EXPECT_EQ(settings.at("RsaPublicKeyPem"), firstPublicKey);
    EXPECT_EQ(again.Stop(), 0);
}

TEST(DevServerProcessTest, ABadCommandLineStopsWithOneLine) {
    ServerProcess server({"--listen", "0.0.0.0:1"});
    EXPECT_EQ(server.Wait(), 2);
}

}  // namespace
}  // namespace zephyl::devserver
