#include "app/AppOptions.h"

#include <stdexcept>
#include <utility>

namespace zephyl::app {

namespace {

struct ValueOption {
    std::string_view name;
    std::string AppOptions::*field;
};

constexpr ValueOption kValueOptions[] = {
    {"--flow", &AppOptions::flowFile},
    {"--data-dir", &AppOptions::dataDir},
    {"--settings", &AppOptions::settingsFile},
    {"--assets", &AppOptions::assetsDir},
    {"--platform", &AppOptions::platform},
};

}  // namespace

std::optional<engine::RuntimePlatform> PlatformNamed(std::string_view name) {
    using engine::RuntimePlatform;
    if (name == "android") return RuntimePlatform::Android;
    if (name == "editor") return RuntimePlatform::WindowsEditor;
    if (name == "linux") return RuntimePlatform::LinuxDesktop;
    return std::nullopt;
}

AppOptions ParseOptions(std::span<const std::string_view> args, std::string defaultAssetsDir) {
    AppOptions options;
    options.assetsDir = std::move(defaultAssetsDir);
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg == "--headless") {
            options.headless = true;
            continue;
        }
        if (arg == "--help" || arg == "-h") {
            options.help = true;
            continue;
        }
        const std::string_view name = arg.substr(0, arg.find('='));
        const ValueOption* option = nullptr;
        for (const ValueOption& candidate : kValueOptions)
            if (candidate.name == name) option = &candidate;
        if (!option) throw std::invalid_argument("unknown option '" + std::string(arg) + "'");
        std::string_view value;
        if (name.size() < arg.size()) {
            value = arg.substr(name.size() + 1);
        } else if (i + 1 < args.size()) {
            value = args[++i];
        }
        if (value.empty()) throw std::invalid_argument(std::string(name) + " needs a value");
        options.*(option->field) = std::string(value);
    }
    if (!options.help && options.headless && options.flowFile.empty())
        throw std::invalid_argument("--headless needs --flow FILE");
    if (!options.flowFile.empty() && !options.headless)
        throw std::invalid_argument("--flow runs only with --headless");
    if (!PlatformNamed(options.platform))
        throw std::invalid_argument("--platform must be android, editor or linux, not '" +
                                    options.platform + "'");
    return options;
}

std::string Usage() {
    return "usage: zephyl --headless --flow FILE\n"
           "              [--settings FILE] [--data-dir DIR] [--platform NAME] [--assets DIR]\n"
           "  --headless        run without a window, 1/60 s of virtual time a frame\n"
           "  --flow FILE       the flow to run; exit status 0 passed, 1 failed, 2 unusable\n"
           "  --settings FILE   the app's settings (server address and keys); without it a\n"
           "                    headless run has the UI toolkit only, for views made for tests\n"
           "  --data-dir DIR    where the app keeps its store and the simulated host its state\n"
           "                    (default: $XDG_DATA_HOME/zephyl, else ~/.local/share/zephyl)\n"
           "  --platform NAME   android (default; the simulated Android host), editor (the\n"
           "                    development editor: no host) or linux (the desktop build with\n"
           "                    the simulated host)\n"
           "  --assets DIR      stored views and artwork (default: the source tree's assets)\n";
}

}  // namespace zephyl::app
