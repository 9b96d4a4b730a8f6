#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "AppLikeClient.h"
#include "DevServerRunner.h"
#include "KeyStore.h"
#include "StateStore.h"
#include "TestFiles.h"

namespace zephyl::devserver {

// A development server running inside the test on a free loopback port, with keys made once for
// the whole suite, a fresh state per test, a clock the test moves and an SMS outbox it reads.
class DevServerFixture : public ::testing::Test {
protected:
    // Starts the server (HTTPS unless `plainHttp`) and writes the app's settings for it; chat
    // completions go to `chatService` when one is named.
    void StartServer(bool plainHttp = false, std::string chatService = "");
    // A client as a freshly installed app would be, from the settings file.
    std::unique_ptr<AppLikeClient> NewApp() const;

    // The app's settings for the server: ApiBaseUrl, the keys and, over HTTPS, CaFile.
    const std::filesystem::path& SettingsFile() const { return server_->SettingsFile(); }

    // The code the server "sent" to `phoneNumber` last.
    std::string LastSmsSentTo(const std::string& phoneNumber);

    static const KeyStore& Keys() { return testing_support::DevServerRunner::Keys(); }
    StateStore& Store() { return server_->Store(); }

    std::atomic<std::int64_t> now_ = 1'700'000'000;
    // The server's limits, as StartServer finds them.
    ServingLimits servingLimits_;

private:
    testing_support::ScratchDirectory stateFolder_;
    std::mutex smsMutex_;
    std::vector<std::pair<std::string, std::string>> smsSent_;
    // Last, so that it stops before what its clock and outbox use goes away.
    std::unique_ptr<testing_support::DevServerRunner> server_;
};

}  // namespace zephyl::devserver
