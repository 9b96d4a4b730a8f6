#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/Settings.h"
#include "platform/engine/PlatformServices.h"

namespace zephyl {
class HostBridge;
}
namespace zephyl::engine {
class ComponentRegistry;
class Engine;
class Resources;
class ViewLoader;
}  // namespace zephyl::engine
namespace zephyl::host {
class SimulatedHost;
}
namespace zephyl::ui {
class UiSystem;
}

namespace zephyl::app {

struct AppOptions;

// The app could not start. The message is one line naming what is wrong (the settings file, the
// data directory, the start-up view); it never quotes a key.
class StartupError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The app as one process runs it: the settings, the store's preferences in the data directory,
// the HTTP client, the host, the engine with the UI toolkit, and the stored start-up view
// ("Startup": the UI root with UIManager and the entry component Main) built into the engine.
// The desktop shell and the headless runner drive its engine frame by frame.
//
// The host depends on --platform: android (the default) and linux run with the simulated Android
// host, editor with the null host of the development editor. Linux is the desktop build of the
// phone app: it calls the host for everything as on Android, and differs only where the app
// itself asks for the platform (the sign-in body carries the desktop's device identifier instead
// of the host's OAID and Android ID).
//
// Only one AppRuntime may exist at a time: components built from stored views find its services
// through one process-wide slot (AppServices).
class AppRuntime {
public:
    using EngineSetup = std::function<void(engine::Engine&)>;

    // Reads the settings, opens the data directory (the folder made 0700 and its files 0600,
    // with one line in the log when they were looser) and starts the first process state. Main's
    // first show, and with it the first screen, comes with the first frame. Throws StartupError.
    explicit AppRuntime(const AppOptions& options);
    ~AppRuntime();
    AppRuntime(const AppRuntime&) = delete;
    AppRuntime& operator=(const AppRuntime&) = delete;

    // The current process state's engine and its UI. Restart replaces both: references taken
    // before a restart must not be used after it (AddEngineSetup hears of every new engine).
    engine::Engine& Engine();
    ui::UiSystem& Ui();
    engine::ViewLoader& Views();

    engine::RuntimePlatform Platform() const { return platform_; }
    const std::filesystem::path& DataDir() const { return dataDir_; }
    const Settings& GetSettings() const { return settings_; }
    // The simulated Android host (android and linux), whose state flows and the shell set and
    // whose clipboard the shell shares; null on the editor platform, which has no host.
    host::SimulatedHost* SimulatedHost() const { return simulatedHost_; }
    // Requests of the current process state that have not completed yet.
    std::size_t RequestsInFlight() const;
    // Waits until one of them has been answered (for the next frame to deliver) or `longest` has
    // passed; answers whether one was.
    bool WaitForAnswer(std::chrono::milliseconds longest);
    // The address of every request the app has sent, oldest first, over all process states.
    const std::vector<std::string>& SentAddresses() const { return sentAddresses_; }

    // Ends the current process state and starts a new one, as when the app is killed and opened
    // again: a new engine, HTTP client and store connection over the same data directory and the
    // same host state. The store's memory layer, the AES key and the exchange numbering start
    // empty; what was persisted or mirrored stays. Call it between frames, never from inside
    // one. Throws StartupError when the new state cannot start (then no engine is left).
    void Restart();

    // Runs `setup` on the current engine now, and on the engine of every later process state once
    // its start-up view is built, before its first frame: where the shell attaches its renderer,
    // screen and input, and a flow driver its frames.
    void AddEngineSetup(EngineSetup setup);
    // Runs `teardown` on the current engine at every restart, just before it ends: where what was
    // made for that engine (a renderer of its UI) is let go while the engine still exists.
    void AddRestartTeardown(EngineSetup teardown);

private:
    struct Process;

    void StartProcess();

    Settings settings_;
    std::filesystem::path dataDir_;
    engine::RuntimePlatform platform_;
    std::string deviceId_;   // empty: the machine's and the simulated host's own
    std::string simNumber_;  // empty: the simulated host's own
    std::string showView_;   // empty: none
    // The loader outlives every engine: list views keep a pointer to it.
    std::unique_ptr<engine::ComponentRegistry> registry_;
    std::unique_ptr<engine::Resources> resources_;
    std::unique_ptr<engine::ViewLoader> views_;
    // The host outlives the process states: its state and record survive a restart.
    std::unique_ptr<HostBridge> host_;
    host::SimulatedHost* simulatedHost_ = nullptr;
    std::vector<EngineSetup> setups_;
    std::vector<EngineSetup> teardowns_;
    std::vector<std::string> sentAddresses_;
    // Lines of what the start found and mended in the data folder, for the first engine's log.
    std::vector<std::string> startWarnings_;
    std::unique_ptr<Process> process_;
};

}  // namespace zephyl::app
