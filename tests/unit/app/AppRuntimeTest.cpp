/*
 * Starts the whole app in the test process on a scratch folder and checks what a start leaves
 * behind: scene, host, stores, messages or a single error. Building an AppRuntime from the
 * fixture's options is the start itself; Step then advances the engine one frame at a time, and
 * most results are read through static instances such as UIManager::instance and
 * DataManager::instance. Those instances belong to the running process state, so a test ends one
 * runtime before it builds the next. Tests that start twice over one folder rely on the options
 * naming the same data directory each time.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "AppRuntimeFixture.h"
#include "TestFiles.h"
#include "app/AppOptions.h"
#include "app/AppRuntime.h"
#include "bridge/NativeBridgeManager.h"
#include "core/AppServices.h"
#include "core/DataKeys.h"
#include "core/WebData.h"
#include "host/SimulatedHost.h"
#include "net/Const.h"
#include "net/RsaKeySettings.h"
#include "platform/engine/Element.h"
#include "platform/engine/Engine.h"
#include "platform/json/Json.h"
#include "platform/ui/Button.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "screenmanager/UILAYER.h"
#include "screenmanager/UIManager.h"
#include "store/DataManager.h"

namespace zephyl::app {
namespace {

using engine::Element;
using testing_support::AppRuntimeFixture;

// Adds nothing but the suite name. GoogleTest builds a new fixture for each test, so no test sees
// the data folder of another.
class AppRuntimeTest : public AppRuntimeFixture {};

// Each case takes options that would start and spoils one of them, so a message can be tied to a
// single cause.
TEST_F(AppRuntimeTest, AStartThatCannotGoOnStopsWithOneLineAndLeavesNothingInstalled) {
    // Both keys are present, which leaves the address as the one entry the start can report as
    // missing.
    testing_support::WriteFile(scratch / "no-address.json",
                               R"({"RsaPublicKeyPem":"x","RsaPrivateKeyPem":"x"})");
    // A regular file stands where the data directory should be.
    testing_support::WriteFile(scratch / "a-file", "");
    // The prefab folder exists but has no Startup.json, so the complaint must be about the view
    // and not about the folder.
    std::filesystem::create_directories(scratch / "empty-assets/prefab");
    std::filesystem::create_directories(scratch / "linked-data");
    testing_support::WriteFile(scratch / "elsewhere.sqlite3", "");
    // The link's target exists, so the start has to refuse the link itself and not a file it
    // failed to find.
    std::filesystem::create_symlink(scratch / "elsewhere.sqlite3",
                                    scratch / "linked-data/preferences.sqlite3");
    struct Case {
        AppOptions options;
        std::string expected;
    };
    // The count must match the cases filled in below. An element left as it is here would start
    // normally and end in ADD_FAILURE, and an index past 7 would write outside the vector.
    std::vector<Case> cases(8, {Options(), ""});
    cases[0].options.settingsFile = "";
    cases[0].expected = "no settings: start the app with --settings FILE";
    cases[1].options.settingsFile = (scratch / "absent.json").string();
    cases[1].expected = "settings " + cases[1].options.settingsFile + ": no such file";
    cases[2].options.settingsFile = (scratch / "no-address.json").string();
    cases[2].expected = "settings " + cases[2].options.settingsFile + ": missing ApiBaseUrl";
    cases[3].options.dataDir = (scratch / "a-file").string();
    // Only the path is required of this message; the wording around it is not checked.
    cases[3].expected = (scratch / "a-file").string();
    cases[4].options.assetsDir = (scratch / "empty-assets").string();
    cases[4].expected = "no start-up view: " + cases[4].options.assetsDir + "/prefab/Startup.json";
    cases[5].options.platform = "ios";
    cases[5].expected = "no platform 'ios'";
    cases[6].options.showView = "NoSuchView";
    cases[6].expected =
        "--show: no stored view " + cases[6].options.assetsDir + "/prefab/NoSuchView.json";
    cases[7].options.dataDir = (scratch / "linked-data").string();
    cases[7].expected = (scratch / "linked-data/preferences.sqlite3").string() +
                        " is a symbolic link, which is not followed";
    // Reaching ADD_FAILURE means the constructor returned. An exception of another type than
    // StartupError is not caught here and fails the test as well.
    for (const Case& c : cases) {
        try {
            AppRuntime runtime(c.options);
            ADD_FAILURE() << "started: " << c.expected;
        } catch (const StartupError& e) {
            // The expected text may stand anywhere in the message, so a prefix does not matter,
            // but a line break does: the message has to fit on one line.
            const std::string message = e.what();
            EXPECT_NE(message.find(c.expected), std::string::npos) << message;
            EXPECT_EQ(message.find('\n'), std::string::npos) << message;
        }
        // The constructor threw, so no destructor of the runtime runs. The services it had
        // installed by then must be gone all the same, or the next case would start on top of
        // them.
        EXPECT_THROW(AppServices::Current(), std::logic_error) << c.expected;
    }
}

// Everything up to the first Step is checked on the scene as the constructor leaves it, before a
// frame has run.
TEST_F(AppRuntimeTest, TheStoredStartupViewHasTheUiRootWithItsCameraAndLayersAndTheEntryComponent) {
    AppRuntime runtime(Options());
    const Element* uiRoot = runtime.Engine().Scene().FindPath("Startup/UIRoot");
    ASSERT_NE(uiRoot, nullptr);
    ASSERT_TRUE(UIManager::instance);
    // The manager is a component of the UIRoot element itself, not of a child.
    EXPECT_EQ(&UIManager::instance->GetElement(), uiRoot);
    EXPECT_NE(uiRoot->FindChild("Camera")->GetComponent<ui::Camera>(), nullptr);
    // Every layer is a canvas drawn above the ones of lower layers.
    int lastOrder = -1;
    // The order starts at -1 so that the first layer may use 0. The comparison is strict, so two
    // layers sharing an order fail too, and kAllLayers has to list the layers from lowest to
    // highest.
    for (UILAYER layer : kAllLayers) {
        const Element* container = uiRoot->FindChild(NameOf(layer));
        ASSERT_NE(container, nullptr) << NameOf(layer);
        const auto* canvas = container->GetComponent<ui::Canvas>();
        ASSERT_NE(canvas, nullptr) << NameOf(layer);
        EXPECT_GT(canvas->SortingOrder(), lastOrder) << NameOf(layer);
        lastOrder = canvas->SortingOrder();
    }
    EXPECT_NE(runtime.Engine().Scene().FindPath("Startup/Main"), nullptr);
    EXPECT_NE(runtime.Engine().Scene().FindChild("managers"), nullptr);

    // One frame at 60 Hz is enough for a first start to show the privacy panel, and it has to hang
    // in the NOTICE layer.
    runtime.Engine().Step(1.0f / 60.0f);
    const Element* privacy = UIManager::instance->GetScreen("Privacypanel");
    ASSERT_NE(privacy, nullptr);
    EXPECT_EQ(privacy->Parent()->Name(), "NOTICE");
    EXPECT_EQ(runtime.Engine().Log().ErrorCount(), 0u);
}

TEST_F(AppRuntimeTest, ThePlatformChoosesTheHost) {
    struct Case {
        const char* platform;
        engine::RuntimePlatform expected;
        bool simulatedHost;
    };
    // The editor is the one case without a simulated host; the panel and a log free of errors are
    // required of it as of the others.
    for (const Case& c : {Case{"android", engine::RuntimePlatform::Android, true},
                          Case{"linux", engine::RuntimePlatform::LinuxDesktop, true},
                          Case{"editor", engine::RuntimePlatform::WindowsEditor, false}}) {
        // The runtime ends with each pass, before the next platform starts. The data folder stays,
        // so the second and third platforms start over what the earlier ones stored.
        AppRuntime runtime(Options(c.platform));
        runtime.Engine().Step(1.0f / 60.0f);
        EXPECT_EQ(runtime.Engine().Services().Platform(), c.expected) << c.platform;
        EXPECT_EQ(runtime.SimulatedHost() != nullptr, c.simulatedHost) << c.platform;
        // Without a host the mirrored save goes to the bridge all the same and answers nothing.
        EXPECT_NE(UIManager::instance->GetScreen("Privacypanel"), nullptr) << c.platform;
        EXPECT_EQ(runtime.Engine().Log().ErrorCount(), 0u) << c.platform;
    }
}

TEST_F(AppRuntimeTest, RestartIsANewProcessOverTheSameDataAndHost) {
    AppRuntime runtime(Options());
    std::vector<engine::Engine*> engines;
    // The setup is expected to run twice in this test, once for the engine that already exists and
    // once for the one Restart makes. The pointers are only compared, never followed, because an
    // earlier engine need not outlive the restart.
    runtime.AddEngineSetup([&](engine::Engine& engine) { engines.push_back(&engine); });
    runtime.Engine().Step(1.0f / 60.0f);
    // The key is saved twice, first through to the store and then in memory only. The later value
    // is the one read until the restart, which drops it and brings "persisted" back.
    DataManager::instance->SaveData("k", "persisted", true, false);
    DataManager::instance->SaveData("k", "in memory", false, false);
    EXPECT_EQ(DataManager::instance->GetData("k"), "in memory");
    // Set by hand in place of a key handed out by a server, so that the restart has something to
    // clear.
    Const::desKey = "0123456789abcdef";
    WebData numbered;
    host::SimulatedHost* host = runtime.SimulatedHost();
    host->Set("clipboard", "kept by the host");
    const std::size_t callsBefore = host->Calls().size();

    runtime.Restart();
    EXPECT_EQ(engines.size(), 2u);
    EXPECT_EQ(engines.back(), &runtime.Engine());
    EXPECT_EQ(DataManager::instance->GetData("k"), "persisted");
    EXPECT_TRUE(Const::desKey.empty());
    // The count begins again, so the first exchange after a restart is number 1 whatever was
    // numbered before.
    EXPECT_EQ(WebData::webSendIndex, 1);
    // Unlike the session key above, the RSA keys come from the settings and must be there again
    // after the restart.
    EXPECT_FALSE(RsaKeySettings::RsaPublicKeyPem.empty());
    // The same object, not an equal one: the host stands for the phone, which outlives the app's
    // process.
    EXPECT_EQ(runtime.SimulatedHost(), host);
    EXPECT_GT(host->Calls().size(), callsBefore);  // the record goes on
    // Asking through the bridge shows that the new process state is connected to the old host.
    EXPECT_EQ(NativeBridgeManager::instance->GetTextToClipboard(), "kept by the host");
    runtime.Engine().Step(1.0f / 60.0f);
    EXPECT_NE(UIManager::instance->GetScreen("Privacypanel"), nullptr);
}

TEST_F(AppRuntimeTest, TheNextLaunchFindsTheKeyboardAsTheUserLeftIt) {
    {
        // The block ends the first runtime before the second is built, so the keyboard's state can
        // only reach it through the data folder.
        AppRuntime first(Options());
        first.SimulatedHost()->Set("keyboard_enabled", "1");
        first.SimulatedHost()->Set("keyboard_selected", "1");
    }
    AppRuntime next(Options());
    EXPECT_EQ(next.SimulatedHost()->Call("isKeyboardEnabled", {}), "1");
    EXPECT_EQ(next.SimulatedHost()->Call("isKeyboardSelected", {}), "1");
}

TEST_F(AppRuntimeTest, ADamagedStoreIsMovedAsideWithOneLineAndTheAppStartsAsOnAFirstStart) {
    const std::filesystem::path dataDir = scratch / "data";
    std::filesystem::create_directories(dataDir);
    // A SQLite file begins with a fixed header, which 4096 times 'x' is not, so the library
    // rejects the file.
    testing_support::WriteFile(dataDir / "preferences.sqlite3", std::string(4096, 'x'));
    // This file is intact, and the mirrored credential in it has to survive the loss of the store
    // beside it.
    testing_support::WriteFile(dataDir / "simulated-host.json", R"({"Authorization":"Bearer t"})");

    ::testing::internal::CaptureStderr();
    // Standard error is captured around the constructor alone, so the line has to be written
    // during the start and not in a later frame.
    AppRuntime runtime(Options());
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("preferences: " + (dataDir / "preferences.sqlite3").string() +
                       " file is not a database; moved aside to " +
                       (dataDir / "preferences.sqlite3.damaged-1").string()),
              std::string::npos)
        << log;
    // The file is renamed with its bytes unchanged, so nothing the user had is lost.
    EXPECT_EQ(testing_support::ReadFile(dataDir / "preferences.sqlite3.damaged-1"),
              std::string(4096, 'x'));
    runtime.Engine().Step(1.0f / 60.0f);
    // With the store gone there is no stored credential, so the app asks for consent again,
    // although the host's mirror still holds one.
    EXPECT_NE(UIManager::instance->GetScreen("Privacypanel"), nullptr);
    EXPECT_EQ(runtime.SimulatedHost()->Mirrored("Authorization"), "Bearer t");
}

// Each of these used to stop every start (exit 2) or leave the files open to others.
TEST_F(AppRuntimeTest, AForeignStoreADamagedHostFileAndLooseModesAreMendedWithOneLineEach) {
    const std::filesystem::path dataDir = scratch / "data";
    std::filesystem::create_directories(dataDir);
    testing_support::SetMode(dataDir, 0755);
    {
        // Another program's database, as the user may have copied into the folder.
        sqlite3* database = nullptr;
        // A valid database with a foreign table, unlike the damaged file of the test before: it
        // opens, and only its tables show that it is not the app's. It is therefore set aside as
        // "foreign" and not as "damaged".
        ASSERT_EQ(sqlite3_open((dataDir / "preferences.sqlite3").c_str(), &database), SQLITE_OK);
        ASSERT_EQ(
            sqlite3_exec(database, "CREATE TABLE notes(text TEXT)", nullptr, nullptr, nullptr),
            SQLITE_OK);
        sqlite3_close(database);
    }
    // The modes are set explicitly, so the message can name exact numbers whatever umask the test
    // runs under.
    testing_support::SetMode(dataDir / "preferences.sqlite3", 0644);
    // The text breaks off after the colon, so it does not parse as JSON.
    testing_support::WriteFile(dataDir / "simulated-host.json", R"({"Authorization":)");
    testing_support::SetMode(dataDir / "simulated-host.json", 0644);

    {
        ::testing::internal::CaptureStderr();
        AppRuntime runtime(Options());
        const std::string log = ::testing::internal::GetCapturedStderr();
        // Each entry must appear unbroken in the log, the folder and its two files sharing one
        // line. The order of the three lines is left open.
        for (const std::string& line : {
                 "data folder " + dataDir.string() +
                     ": made private to the user: the folder from 0755 to 0700, "
                     "preferences.sqlite3 from 0644 to 0600, simulated-host.json from 0644 to 0600",
                 "simulated host: " + (dataDir / "simulated-host.json").string() +
                     ": not a JSON object; moved aside to " +
                     (dataDir / "simulated-host.json.damaged-1").string(),
                 "preferences: " + (dataDir / "preferences.sqlite3").string() +
                     " holds the tables of another program; moved aside to " +
                     (dataDir / "preferences.sqlite3.foreign-1").string(),
             })
            EXPECT_NE(log.find(line), std::string::npos) << line << "\nnot in\n" << log;
        EXPECT_EQ(testing_support::ReadFile(dataDir / "simulated-host.json.damaged-1"),
                  R"({"Authorization":)");
        runtime.Engine().Step(1.0f / 60.0f);
        EXPECT_NE(UIManager::instance->GetScreen("Privacypanel"), nullptr);
    }
    // Mended once: the next start has nothing to say about the folder.
    ::testing::internal::CaptureStderr();
    // The files set aside still lie in the folder, and the new start must not report them again.
    AppRuntime next(Options());
    const std::string log = ::testing::internal::GetCapturedStderr();
    for (const char* word : {"data folder", "moved aside"})
        EXPECT_EQ(log.find(word), std::string::npos) << log;
}

TEST_F(AppRuntimeTest, ADeviceIdIsTheDeviceTheAppSignsInAsOnEveryPlatformAndAfterARestart) {
    for (const char* platform : {"android", "linux", "editor"}) {
        AppOptions options = Options(platform);
        options.deviceId = "signin.second-start";
        AppRuntime runtime(options);
        // The first pass sees the start by the constructor, the second the one by Restart. The
        // Restart after the second pass is not looked at.
        for (int start = 0; start < 2; ++start) {
            runtime.Engine().Step(1.0f / 60.0f);
            const json::Json body = DataManager::instance->GetLoginBaseInfo();
            EXPECT_EQ(body["device_info"]["android_id"], "signin.second-start")
                << platform << ", start " << start;
            runtime.Restart();
        }
    }
    // The simulated phone's OAID is its own as well.
    AppOptions options = Options();
    options.deviceId = "signin.no-sim";
    AppRuntime runtime(options);
    runtime.Engine().Step(1.0f / 60.0f);
    // Consent is given to the host directly, without pressing the panel's button.
    runtime.SimulatedHost()->Call("agreePrivateInfo", {});
    // Thirty frames of 1/60 s give the OAID half a second of app time to arrive from the host and
    // be stored.
    for (int frame = 0; frame < 30; ++frame) runtime.Engine().Step(1.0f / 60.0f);
    EXPECT_EQ(DataManager::instance->GetData(DataKey::DATAKEY_OAID), "oaid-signin.no-sim");
}

// The elements the screens' code will look for under the names of its fields, with the controls
// it expects of them.
TEST_F(AppRuntimeTest, TheScreenViewsCarryTheElementsTheirScreensUse) {
    AppRuntime runtime(Options());
    runtime.Engine().Step(1.0f / 60.0f);
    // The privacy panel comes up by itself in the first frame; this screen has to be opened by
    // name. Both then stay open for the lookups below.
    ASSERT_NE(UIManager::instance->ShowUI("Vippanel", UILAYER::UI_MIDLE), nullptr);
    runtime.Engine().Step(1.0f / 60.0f);

    enum class Kind { Button, Toggle, Text };
    struct Expected {
        const char* screen;
        const char* element;  // a name found depth-first, or a path below the screen
        Kind kind;
    };
    const Expected expected[] = {
        {"Privacypanel", "btn_agree", Kind::Button},
        {"Privacypanel", "btn_esc", Kind::Button},
        {"Privacypanel", "title_text", Kind::Text},
        {"Vippanel", "btn_esc", Kind::Button},
        {"Vippanel", "btn_unsign", Kind::Button},
        {"Vippanel", "btn_buy", Kind::Button},
        {"Vippanel", "btn_payxieyi", Kind::Button},
        {"Vippanel", "btn_payyinsi", Kind::Button},
        {"Vippanel", "agreeToggle", Kind::Toggle},
        {"Vippanel", "plans/plan_0", Kind::Toggle},
        {"Vippanel", "plans/plan_1/Label", Kind::Text},
        {"Vippanel", "plans/plan_1/price_1", Kind::Text},
        {"Vippanel", "plans/plan_2/price_2", Kind::Text},
        {"Vippanel", "channels/pay_alipay", Kind::Toggle},
        {"Vippanel", "channels/pay_wechat", Kind::Toggle},
    };
    for (const Expected& e : expected) {
        const Element* screen = UIManager::instance->GetScreen(e.screen);
        ASSERT_NE(screen, nullptr) << e.screen;
        // A name without a slash is searched at any depth, one with a slash is followed step by
        // step. "plans/plan_1/Label" needs the path, since a bare "Label" would give whichever
        // comes first.
        const std::string_view name = e.element;
        const Element* found = name.find('/') == std::string_view::npos
                                   ? screen->FindDescendant(name)
                                   : screen->FindPath(name);
        ASSERT_NE(found, nullptr) << e.screen << " has no " << e.element;
        const bool right = e.kind == Kind::Button   ? found->GetComponent<ui::Button>() != nullptr
                           : e.kind == Kind::Toggle ? found->GetComponent<ui::Toggle>() != nullptr
                                                    : found->GetComponent<ui::Text>() != nullptr;
        // A wrong control is reported and the loop goes on, while a missing element ends the test
        // above, because it would be dereferenced here.
        EXPECT_TRUE(right) << e.screen << "/" << e.element;
    }
    EXPECT_EQ(runtime.Engine().Log().ErrorCount(), 0u);
}

}  // namespace
}  // namespace zephyl::app
