/*
 * Starts, restarts and ends the app's process state inside one executable. The constructor checks
 * the options and builds what outlasts a restart: settings, component registry, view loader and
 * host. StartProcess then builds what a restart replaces: preferences, HTTP clients, engine and
 * pictures, published through AppServices. Restart runs the teardowns, drops that state and calls
 * StartProcess again, which runs the registered setups on the new engine. Failures the start-up
 * code foresees are turned into StartupError.
 */
#include "app/AppRuntime.h"

#include <optional>
#include <string>
#include <utility>

#include "app/AppComponents.h"
#include "app/AppOptions.h"
#include "app/RecordingHttpClient.h"
#include "bridge/NullHost.h"
#include "core/AppServices.h"
#include "host/SimulatedHost.h"
#include "net/ProcessState.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FreedMemory.h"
#include "platform/engine/Resources.h"
#include "platform/engine/ViewLoader.h"
#include "platform/http/CurlHttpClient.h"
#include "platform/prefs/PrivateFiles.h"
#include "platform/prefs/SqlitePreferences.h"
#include "platform/ui/UiSystem.h"
#include "platform/webrequest/PictureFetcher.h"
#include "screenmanager/UIManager.h"
#include "startup/SettingsFile.h"
#include "startup/StartupView.h"

namespace zephyl::app {

namespace {

// A SettingsError becomes a StartupError, so that callers of the constructor have one type to
// catch.
Settings ReadSettings(const std::string& file) {
    if (file.empty()) throw StartupError("no settings: start the app with --settings FILE");
    try {
        return ReadSettingsFile(file);
    } catch (const SettingsError& e) {
        throw StartupError(e.what());
    }
}

// A directory given with the options wins over the default one.
std::filesystem::path DataDirOf(const AppOptions& options) {
    if (!options.dataDir.empty()) return options.dataDir;
    if (std::optional<std::filesystem::path> dir = prefs::DefaultDataDirectory("zephyl"))
        return *dir;
    throw StartupError(
        "no data directory: give --data-dir DIR (neither XDG_DATA_HOME nor HOME is set)");
}

engine::RuntimePlatform PlatformOf(const AppOptions& options) {
    if (std::optional<engine::RuntimePlatform> platform = PlatformNamed(options.platform))
        return *platform;
    throw StartupError("no platform '" + options.platform + "': android, editor or linux");
}

// A simulated phone reports itself as one; the desktop platforms keep what the engine found out
// about this machine. A device identity given with the options replaces the machine's.
void DescribeDevice(engine::PlatformServices& services, engine::RuntimePlatform platform,
                    const std::string& deviceId) {
    services.SetPlatform(platform);
    std::string identifier = deviceId.empty() ? services.DeviceIdentifier() : deviceId;
    if (platform == engine::RuntimePlatform::Android)
        services.SetDevice("Zephyl simulated phone", "Android OS 14 / API-34 (simulated host)",
                           std::move(identifier));
    else
        services.SetDevice(services.DeviceModel(), services.OperatingSystem(),
                           std::move(identifier));
}

}  // namespace

// What one run of the app's process holds. The engine is built last and torn down first, so its
// components never outlive what they use; pending HTTP requests die with the client unanswered,
// as they would with a killed process.
struct AppRuntime::Process {
    // Members are destroyed in reverse order: the recording client, which holds a reference to the
    // curl client, goes before it.
    std::unique_ptr<prefs::SqlitePreferences> preferences;
    std::unique_ptr<http::CurlHttpClient> http;
    std::unique_ptr<RecordingHttpClient> recordingHttp;
    AppServices services;
    std::unique_ptr<engine::Engine> engine;
    // The pictures the web views name by address; polled in the engine's frames.
    std::unique_ptr<webrequest::PictureFetcher> pictures;

    // The engine goes while AppServices is still installed, so that components can reach the
    // services as they are destroyed. Then the global pointer is cleared, before the `services`
    // member it points to is gone.
    ~Process() {
        pictures.reset();
        engine.reset();
        AppServices::Install(nullptr);
    }
};

AppRuntime::AppRuntime(const AppOptions& options)
    : settings_(ReadSettings(options.settingsFile)),
      dataDir_(DataDirOf(options)),
      platform_(PlatformOf(options)),
      deviceId_(options.deviceId),
      simNumber_(options.simNumber),
      showView_(options.showView),
      registry_(std::make_unique<engine::ComponentRegistry>()),
      resources_(std::make_unique<engine::Resources>(options.assetsDir)) {
    // Before the threads of the HTTP client, the decoders and the work off the loop start: what
    // they allocate and free goes back to the system with the rest.
    engine::KeepOneHeap();
    // The views are checked right after this, before the data directory is created, so a wrong
    // assets path leaves nothing on disk.
    RegisterAppComponents(*registry_);
    views_ = std::make_unique<engine::ViewLoader>(*resources_, *registry_);
    if (!views_->HasView(kStartupView))
        throw StartupError("no start-up view: " + options.assetsDir + "/prefab/" +
                           std::string(kStartupView) + ".json is missing");
    if (!showView_.empty() && !views_->HasView(showView_))
        throw StartupError("--show: no stored view " + options.assetsDir + "/prefab/" + showView_ +
                           ".json");
    try {
        prefs::CreatePrivateDirectory(dataDir_);
        if (std::optional<std::string> tightened = prefs::TightenDataFolder(dataDir_))
            startWarnings_.push_back(std::move(*tightened));
        if (platform_ == engine::RuntimePlatform::WindowsEditor) {
            host_ = std::make_unique<NullHost>();
        } else {
            auto simulated = std::make_unique<host::SimulatedHost>(dataDir_);
            // With the ID "dev-1" the host has "dev-1" as its android_id and "oaid-dev-1" as its
            // oaid.
            if (!deviceId_.empty()) {
                simulated->Set("android_id", deviceId_);
                simulated->Set("oaid", "oaid-" + deviceId_);
            }
            if (!simNumber_.empty()) simulated->Set("sim_number", simNumber_);
            for (const std::string& line : simulated->MovedAside()) startWarnings_.push_back(line);
            // Keeps the concrete type for Connect, while host_ owns the object. In the editor this
            // pointer stays null.
            simulatedHost_ = simulated.get();
            host_ = std::move(simulated);
        }
    } catch (const std::exception& e) {
        throw StartupError(e.what());
    }
    StartProcess();
}

AppRuntime::~AppRuntime() {
    // The engine must go while the views and the host it uses still exist, so this is not left to
    // member destruction.
    process_.reset();
    ResetNetProcessState();
}

void AppRuntime::StartProcess() {
    ResetNetProcessState();
    auto process = std::make_unique<Process>();
    try {
        process->preferences = prefs::SqlitePreferences::Open(dataDir_);
        // A setting that is absent leaves the client's own default in place.
        http::CurlHttpClientOptions httpOptions;
        if (settings_.CaFile) httpOptions.caFile = settings_.CaFile->string();
        if (settings_.RequestStallSeconds)
            httpOptions.stallSeconds = *settings_.RequestStallSeconds;
        if (settings_.RequestDeadlineSeconds)
            httpOptions.deadlineSeconds = *settings_.RequestDeadlineSeconds;
        if (settings_.MaxAnswerBytes) httpOptions.maxAnswerBytes = *settings_.MaxAnswerBytes;
        process->http = std::make_unique<http::CurlHttpClient>(httpOptions);
        process->recordingHttp =
            std::make_unique<RecordingHttpClient>(*process->http, sentAddresses_);
    } catch (const std::exception& e) {
        throw StartupError(e.what());
    }
    // These are borrowed pointers: preferences and client belong to this Process, host and views
    // to the runtime. The installed address stays valid when `process` is moved into process_,
    // since just the owning pointer moves. If a later step throws, ~Process uninstalls it.
    process->services = {settings_, process->preferences.get(), process->recordingHttp.get(),
                         host_.get(), views_.get()};
    AppServices::Install(&process->services);

    process->engine = std::make_unique<engine::Engine>();
    engine::Engine& engine = *process->engine;
    DescribeDevice(engine.Services(), platform_, deviceId_);
    // These were gathered before there was an engine to log to. Clearing them keeps a restart from
    // logging them again.
    for (const std::string& line : startWarnings_) engine.Log().Warning(line);
    startWarnings_.clear();
    if (const std::optional<std::string>& movedAside = process->preferences->MovedAside())
        engine.Log().Warning(*movedAside);
    ui::UiSystem::Of(engine).SetViewLoader(views_.get());
    http::CurlHttpClient& client = *process->http;
    // The stage may hold the client by reference because ~Process destroys the engine before the
    // client.
    engine.AddStage(engine::Engine::Stage::Pump, [&client](float) { client.Pump(); });
    // The one budget of the process's decoded pictures is its UI's: covers and web views share it.
    ui::UiSystem& ui = ui::UiSystem::Of(engine);
    process->pictures = std::make_unique<webrequest::PictureFetcher>(
        engine, *process->recordingHttp, ui.Pictures());
    ui.SetWebPictures(process->pictures.get());
    if (simulatedHost_) simulatedHost_->Connect(engine);
    // From here Engine() answers, so code run while the views below are instantiated can call it.
    process_ = std::move(process);

    try {
        // The start-up view comes first because it brings the UIManager whose instance the next
        // step dereferences.
        views_->Instantiate(kStartupView, engine.Scene());
        // Above every layer, so that the screens the app opens stay under it.
        if (!showView_.empty())
            views_->Instantiate(showView_, *UIManager::instance->GetCanvasByLayer(UILAYER::TIPS));
    } catch (const engine::ViewError& e) {
        process_.reset();
        throw StartupError(e.what());
    }
    // Setups run in the order they were added, once the start-up view exists. On the first start
    // the constructor is still running, so the list is empty and AddEngineSetup runs them instead.
    for (const EngineSetup& setup : setups_) setup(engine);
}

engine::Engine& AppRuntime::Engine() {
    // There is no process state while Restart is between two of them, or after a start that
    // failed.
    if (!process_) throw std::logic_error("the app has no running process state");
    return *process_->engine;
}

ui::UiSystem& AppRuntime::Ui() { return ui::UiSystem::Of(Engine()); }

engine::ViewLoader& AppRuntime::Views() { return *views_; }

std::size_t AppRuntime::RequestsInFlight() const {
    return process_ ? process_->http->InFlight() : 0;
}

bool AppRuntime::WaitForAnswer(std::chrono::milliseconds longest) {
    return process_ && process_->http->WaitForAnswer(longest);
}

// Teardowns see the old engine whole. The old state must be gone before the new one starts: its
// destructor clears the installed AppServices, which would otherwise wipe out the new ones. If
// StartProcess throws, process_ stays empty, and a later Restart skips the teardowns and tries
// again.
void AppRuntime::Restart() {
    if (process_)
        for (const EngineSetup& teardown : teardowns_) teardown(*process_->engine);
    process_.reset();
    StartProcess();
}

// Teardowns run in Restart but not in the destructor, so an owner that ends the runtime must
// detach its own helpers first.
void AppRuntime::AddRestartTeardown(EngineSetup teardown) {
    teardowns_.push_back(std::move(teardown));
}

// Runs the setup at once on a living engine and keeps it for later ones, so it must bear being run
// repeatedly.
void AppRuntime::AddEngineSetup(EngineSetup setup) {
    if (process_) setup(*process_->engine);
    setups_.push_back(std::move(setup));
}

}  // namespace zephyl::app
