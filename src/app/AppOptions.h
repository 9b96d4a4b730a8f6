#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/engine/PlatformServices.h"

namespace zephyl::app {

// The command line of the zephyl executable.
struct AppOptions {
    bool headless = false;
    bool help = false;
    std::string flowFile;      // --flow FILE: the flow a headless run drives
    std::string dataDir;       // --data-dir DIR: where the app keeps its store
    std::string settingsFile;  // --settings FILE: the app's settings
    std::string assetsDir;     // --assets DIR: stored views and artwork
    // --platform android|editor|linux: what the app runs as (see AppRuntime)
    std::string platform = "android";
};

// The platform of a --platform value; nothing for a name it does not know.
std::optional<engine::RuntimePlatform> PlatformNamed(std::string_view name);

// Options take their value as the next word or after '='. Throws
// std::invalid_argument with a one-line message for anything it cannot use.
AppOptions ParseOptions(std::span<const std::string_view> args, std::string defaultAssetsDir);

std::string Usage();

}  // namespace zephyl::app
