#include "DevServerRunner.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <sstream>
#include <stdexcept>

#include "AppSettings.h"
#include "BuildTree.h"
#include "DevServer.h"
#include "KeyStore.h"
#include "StateStore.h"

namespace zephyl::testing_support {

const devserver::KeyStore& DevServerRunner::Keys() {
    // CTest runs every test in its own process: the keys are made once into the build folder and
    // loaded from there. A lock keeps processes that start at the same time from writing the files
    // over each other.
    static const devserver::KeyStore keys = [] {
        const std::filesystem::path folder = BuildTreeFolder() / "tests/devserver-keys";
        std::filesystem::create_directories(folder.parent_path());
        struct Lock {
            int fd;
            ~Lock() { ::close(fd); }
        } lock{::open((folder.string() + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)};
        if (lock.fd < 0 || ::flock(lock.fd, LOCK_EX) != 0)
            throw std::runtime_error("cannot lock " + folder.string());
        std::ostringstream ignored;
        return devserver::KeyStore::Open(folder, ignored);
    }();
    return keys;
}

DevServerRunner::DevServerRunner(const std::filesystem::path& folder, Options options)
    : store_(devserver::StateStore::Open(folder / "state")),
      settingsFile_(folder / "settings.json") {
    devserver::DevServer::Setup setup;
    setup.plainHttp = options.plainHttp;
    setup.clock = std::move(options.clock);
    setup.smsOutbox = std::move(options.smsOutbox);
    setup.chatService = std::move(options.chatService);
    setup.limits = options.limits;
    server_ = std::make_unique<devserver::DevServer>(Keys(), *store_, std::move(setup));
    server_->Bind("127.0.0.1", 0);
    devserver::WriteAppSettings(settingsFile_, server_->BaseUrl(), Keys(), !options.plainHttp);
    serving_ = std::thread([this] { server_->Run(); });
}

DevServerRunner::~DevServerRunner() {
    server_->Stop();
    serving_.join();
}

}  // namespace zephyl::testing_support
