#include <gtest/gtest.h>

#include <string>

#include "RunLoopUntil.h"
#include "SpineFixture.h"
#include "TestJavaVm.h"
#include "bridge/HostMethods.h"
#include "bridge/KeyboardState.h"
#include "bridge/NativeBridgeManager.h"
#include "bridge/jni/JniHost.h"
#include "core/EventIds.h"

namespace zephyl::jni {
namespace {

using testing_support::EventRecorder;
using testing_support::RunLoopUntil;

// The app's spine as the Android app runs it: its bridge manager over the Java host.
class JniSpineTest : public testing_support::SpineFixture {
protected:
    JniSpineTest() {
        services.host = &javaHost;
        StartApp();
        javaHost.Connect(Engine());
        Step();
    }

    JavaVM& vm = testing_support::TestJavaVm();  // before the host, which needs it
    engine::EngineLog hostLog;
    JniHost javaHost{hostLog};
};

TEST_F(JniSpineTest, TheBridgeManagerCallsTheJavaHostAndItsCallbacksDriveTheSignIn) {
    const KeyboardState keyboard = AskKeyboardState();
    EXPECT_TRUE(keyboard.enabled);
    EXPECT_FALSE(keyboard.selected);

    EventRecorder oaid{std::string(EventId::EVENT_GETOAID_CALLBACK)};
    oaid.Subscribe();
    EXPECT_EQ(NativeBridgeManager::instance->NativeCallNoArgs(HostMethod::agreePrivateInfo),
              std::nullopt);
    ASSERT_TRUE(RunLoopUntil([&] { Step(); }, [&] { return !oaid.seen.empty(); }));
    EXPECT_EQ(oaid.seen, std::vector<std::string>{R"({"code":0,"result":"java-oaid-0001"})"});

    // The sign-in flow heard the answer on the main loop: the OAID is stored and the device
    // sign-in went out.
    EXPECT_EQ(preferences.Get("DATAKEY_OAID"), "java-oaid-0001");
    ASSERT_EQ(http.Requests().size(), 1u);
    EXPECT_EQ(http.Last().url, "https://api.test/account/api/v1/acc/login/device");
    EXPECT_TRUE(Errors().empty());
}

}  // namespace
}  // namespace zephyl::jni
