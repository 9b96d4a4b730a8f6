#include <pthread.h>
#include <signal.h>

#include <chrono>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "AppSettings.h"
#include "DevServer.h"
#include "KeyStore.h"
#include "Options.h"
#include "StateStore.h"

using namespace zephyl::devserver;

namespace {

std::int64_t NowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Printing the code is the development stand-in for sending the SMS; nothing leaves the machine.
void PrintSmsCode(const std::string& phoneNumber, const std::string& code) {
    std::cout << "SMS code for " + phoneNumber + ": " + code + "\n" << std::flush;
}

int Serve(const Options& options) {
    // Blocked before any thread starts, so that they all inherit it and only the waiter below
    // takes the signals.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    const KeyStore keys = KeyStore::Open(options.dataDir, std::cerr);
    const std::unique_ptr<StateStore> store = StateStore::Open(options.dataDir);
    DevServer server(
        keys, *store,
        {options.plainHttp, NowSeconds, PrintSmsCode, &std::cerr, options.chatService, {}});
    server.Bind(options.host, options.port);
    if (!options.settingsFile.empty()) {
        WriteAppSettings(options.settingsFile, server.BaseUrl(), keys, !options.plainHttp);
        std::cout << "zephyl-devserver: wrote the app's settings to "
                  << options.settingsFile.string() << std::endl;
    }
    std::cout << "zephyl-devserver: listening on " << server.BaseUrl() << std::endl;

    std::thread waiter([&] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        server.Stop();
    });
    server.Run();
    // Run also ends when serving fails; the waiter must not wait for a signal that never comes.
    pthread_kill(waiter.native_handle(), SIGTERM);
    waiter.join();
    std::cout << "zephyl-devserver: stopped" << std::endl;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const Options options = ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
        if (options.help) {
            std::cout << kUsage;
            return 0;
        }
        return Serve(options);
    } catch (const OptionsError& error) {
        std::cerr << "zephyl-devserver: " << error.what() << std::endl;
        return 2;
    } catch (const std::exception& error) {
        std::cerr << error.what() << std::endl;
        return 1;
    }
}
