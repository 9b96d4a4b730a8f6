#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "AccountService.h"
#include "ServingLimits.h"

namespace zephyl::devserver {
class DevServer;
class KeyStore;
class StateStore;
}  // namespace zephyl::devserver

namespace zephyl::testing_support {

// A development server running inside the test's process on a free loopback port, with a fresh
// state in `folder` and the app's settings for it written there. Its keys are made once per build
// folder and shared by every test process, since making two RSA-4096 pairs takes seconds.
class DevServerRunner {
public:
    // By default: HTTPS, the wall clock, and SMS codes that go nowhere.
    struct Options {
        bool plainHttp = false;
        devserver::AccountService::Clock clock = [] { return std::int64_t(std::time(nullptr)); };
        devserver::AccountService::SmsOutbox smsOutbox = [](const std::string&,
                                                            const std::string&) {};
        std::string chatService;  // empty: the reply generator answers chat completions
        devserver::ServingLimits limits;
    };

    DevServerRunner(const std::filesystem::path& folder, Options options);
    // Stops the server and waits for it.
    ~DevServerRunner();
    DevServerRunner(const DevServerRunner&) = delete;
    DevServerRunner& operator=(const DevServerRunner&) = delete;

    static const devserver::KeyStore& Keys();

    devserver::StateStore& Store() { return *store_; }
    // The settings file for the app: ApiBaseUrl, the two keys and, over HTTPS, CaFile.
    const std::filesystem::path& SettingsFile() const { return settingsFile_; }

private:
    std::unique_ptr<devserver::StateStore> store_;
    std::unique_ptr<devserver::DevServer> server_;
    std::filesystem::path settingsFile_;
    std::thread serving_;
};

}  // namespace zephyl::testing_support
