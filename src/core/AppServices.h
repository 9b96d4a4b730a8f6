#pragma once

#include "core/Settings.h"

namespace zephyl {

class HostBridge;

namespace engine {
class ViewLoader;
}
namespace http {
class HttpClient;
}
namespace prefs {
class Preferences;
}

// What the app takes from its surroundings. Components of the start-up view are built by type
// name without arguments, so they find these here: the shell (or a test) fills one in and
// installs it before the start-up view is built, and keeps everything it points at alive for
// the run. Main hands each manager its part when it creates them.
struct AppServices {
    Settings settings;
    prefs::Preferences* preferences = nullptr;
    http::HttpClient* httpClient = nullptr;
    HostBridge* host = nullptr;
    engine::ViewLoader* views = nullptr;

    // Installing null removes them. Current() throws when nothing is installed.
    static void Install(AppServices* services);
    static AppServices& Current();
};

}  // namespace zephyl
