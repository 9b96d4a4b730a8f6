#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace zephyl::devserver {

// A command line that cannot be used; the message is one line naming what is wrong.
class OptionsError final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Options {
    // Loopback only: the server stands in for production on the developer's own machine, and its
    // development endpoint hands out sign-in codes.
    std::string host = "127.0.0.1";
    int port = 0;  // 0: a free port, printed once bound
    std::filesystem::path dataDir;
    std::filesystem::path settingsFile;  // empty: no settings file is written
    bool plainHttp = false;
    // The chat service that answers chat completions; empty: the server's own reply generator.
    std::string chatService;
    bool help = false;
};

// The default data folder: $XDG_DATA_HOME/zephyl-devserver, else ~/.local/share/zephyl-devserver.
std::filesystem::path DefaultDataDir();

// Throws OptionsError.
Options ParseOptions(const std::vector<std::string>& arguments);

extern const char* const kUsage;

}  // namespace zephyl::devserver
