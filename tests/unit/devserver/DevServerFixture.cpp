#include "DevServerFixture.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <sstream>

#include "AppSettings.h"
#include "DevServer.h"
#include "KeyStore.h"
#include "StateStore.h"

namespace zephyl::devserver::testing {

// Making two RSA-4096 pairs takes seconds, and CTest runs every test in its own process: the keys
// are made once into the build folder and loaded from there. A lock keeps test processes that run
// at the same time from writing the files over each other.
void DevServerFixture::SetUpTestSuite() {
    const std::filesystem::path folder =
        std::filesystem::path(ZEPHYL_BINARY_DIR) / "tests/devserver-keys";
    std::filesystem::create_directories(folder.parent_path());
    const int lock =
        ::open((folder.string() + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(lock, 0);
    ::flock(lock, LOCK_EX);
    std::ostringstream ignored;
    keys_ = std::make_unique<KeyStore>(KeyStore::Open(folder, ignored));
    ::close(lock);
}

void DevServerFixture::TearDownTestSuite() { keys_.reset(); }

void DevServerFixture::SetUp() { store_ = StateStore::Open(stateFolder_ / "state"); }

void DevServerFixture::TearDown() {
    if (serving_.joinable()) {
        server_->Stop();
        serving_.join();
    }
    server_.reset();
}

void DevServerFixture::StartServer(bool plainHttp) {
    DevServer::Setup setup;
    setup.plainHttp = plainHttp;
    setup.clock = [this] { return now_.load(); };
    setup.smsOutbox = [this](const std::string& phoneNumber, const std::string& code) {
        std::lock_guard lock(smsMutex_);
        smsSent_.emplace_back(phoneNumber, code);
    };
    server_ = std::make_unique<DevServer>(*keys_, *store_, std::move(setup));
    server_->Bind("127.0.0.1", 0);
    WriteAppSettings(stateFolder_ / "settings.json", server_->BaseUrl(), *keys_, !plainHttp);
    serving_ = std::thread([this] { server_->Run(); });
}

std::unique_ptr<AppLikeClient> DevServerFixture::NewApp() const {
    return std::make_unique<AppLikeClient>(stateFolder_ / "settings.json");
}

std::string DevServerFixture::LastSmsSentTo(const std::string& phoneNumber) {
    std::lock_guard lock(smsMutex_);
    for (auto sent = smsSent_.rbegin(); sent != smsSent_.rend(); ++sent)
        if (sent->first == phoneNumber) return sent->second;
    return "";
}

}  // namespace zephyl::devserver::testing
