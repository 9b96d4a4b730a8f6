/*
 * Drives SimulatedHost by method name and checks what comes back, both at once and later through
 * the engine. A delayed answer goes from the host to the engine, and stepping that engine brings
 * it as a message to a recording component under "managers". Other tests open a second host on the
 * same data folder to see which values outlive the first. The host has to be connected to an
 * engine before an answer is awaited, and time passes only when a test steps the engine.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "TestFiles.h"
#include "bridge/HostMethods.h"
#include "host/SimulatedHost.h"
#include "platform/engine/Engine.h"

namespace zephyl::host {
namespace {

using Texts = std::vector<std::string>;

// Stands where the app's bridge stands and keeps the callbacks that reach it.
struct BridgeStandIn final : engine::Component {
    static constexpr std::string_view kTypeName = "BridgeStandIn";
    // Callback name and answer text of each message, in the order they arrived.
    std::vector<std::pair<std::string, std::string>> received;

    void OnCreate() override {
        // Only these three names are listened for, so an answer under another name would leave
        // `received` empty. The lambda keeps the bare pointer `name`, which stays valid because it
        // points at a string literal.
        for (const char* name :
             {"OnGetPhoneInfoCallBack", "OnOpenLoginAuthCallBack", "OnGetOaidCallBack"})
            OnMessage(name,
                      [this, name](std::string_view text) { received.emplace_back(name, text); });
    }
};

// GoogleTest builds a new fixture for each test, so the folder, engine and host start afresh every
// time.
class SimulatedHostTest : public ::testing::Test {
protected:
    // The members are complete before this body runs, so the receiving component already exists
    // when the host is connected.
    SimulatedHostTest() { host.Connect(engine); }

    // Steps frames of 1/60 s until `seconds` of engine time have passed.
    void Wait(double seconds) {
        // The small tolerance absorbs the rounding of summed frame times, which could otherwise
        // add a frame. Frames are whole, so the wait may run over by up to one of them.
        const double until = engine.Time() + seconds;
        while (engine.Time() < until - 1e-9) engine.Step(1.0f / 60.0f);
    }

    std::optional<std::string> Call(const char* method, Texts args = {}) {
        return host.Call(method, args);
    }

    // The order of these members matters. `bridge` refers to a component made through `engine`,
    // and `host` uses the folder, so `host` comes last and is destroyed first.
    testing_support::ScratchDirectory scratch;
    engine::Engine engine;
    BridgeStandIn& bridge = engine.CreateRoot("managers")
                                .CreateChild("NativeBridgeManager")
                                .AddComponent<BridgeStandIn>();
    // The fixture does not create "data" itself, so the folder mode checked further down is the
    // host's doing.
    SimulatedHost host{scratch / "data"};
};

TEST_F(SimulatedHostTest, SlowAnswersArriveAfterTheCallbackDelayOfEngineTime) {
    const double asked = engine.Time();
    Call("agreePrivateInfo");
    // Nine frames make 0.15 s, short of the 0.2 s the answer takes by default. The 0.1 s waited
    // further down brings the total to 0.25 s, past it.
    Wait(0.15);
    EXPECT_TRUE(bridge.received.empty());
    // An idle window is asked to wake when the answer is due.
    EXPECT_NEAR(engine.NextWake(), asked + 0.2, 1e-9);
    Wait(0.1);
    ASSERT_EQ(bridge.received.size(), 1u);
    EXPECT_EQ(bridge.received[0].first, "OnGetOaidCallBack");
    EXPECT_EQ(bridge.received[0].second, R"({"code":0,"result":"simulated-oaid-0001"})");
}

TEST_F(SimulatedHostTest, TheAnswersFollowTheState) {
    struct Case {
        const char* setting;
        const char* value;
        const char* method;
        const char* expected;
    };
    // The rows build on each other, since one host serves them all and settings carry over. The
    // token in the third row holds the number set in the first, and the last row fails despite
    // "ok" because the row before it emptied the number.
    const Case cases[] = {
        {"sim_number", "13900000000", "getPhoneInfo",
         R"({"code":0,"result":"{\"number\":\"13900000000\"}"})"},
        {"oaid", "", "agreePrivateInfo", R"({"code":1,"result":""})"},
        {"auth", "ok", "openLoginAuth",
         R"({"code":0,"result":"{\"token\":\"zephyl-dev-carrier:13900000000\"}"})"},
        {"auth", "fail", "openLoginAuth", R"({"code":1,"result":""})"},
        {"auth", "cancel", "openLoginAuth", R"({"code":2,"result":""})"},
        {"sim_number", "", "getPhoneInfo", R"({"code":1,"result":""})"},
        {"auth", "ok", "openLoginAuth", R"({"code":1,"result":""})"},  // no SIM, no authorisation
    };
    // Without a delay, the single frame stepped for each row is enough to bring its answer.
    host.Set("callback_delay", "0");
    host.Set("sim_number", "13900000000");
    for (const Case& c : cases) {
        host.Set(c.setting, c.value);
        // Cleared before the call, so that a count of one and index 0 belong to this row alone.
        bridge.received.clear();
        Call(c.method);
        engine.Step(1.0f / 60.0f);
        ASSERT_EQ(bridge.received.size(), 1u) << c.setting << "=" << c.value;
        EXPECT_EQ(bridge.received[0].second, c.expected) << c.setting << "=" << c.value;
    }
}

TEST_F(SimulatedHostTest, TheSimulatedUserTurnsTheKeyboardOnAfterTheSettingsDelay) {
    EXPECT_EQ(Call("isKeyboardEnabled"), "0");
    Call("enableKeyBoard");
    // 0.9 s and then 1.1 s in total lie on either side of the default settings delay.
    Wait(0.9);
    EXPECT_EQ(Call("isKeyboardEnabled"), "0");
    Wait(0.2);
    EXPECT_EQ(Call("isKeyboardEnabled"), "1");
    // Enabling does not select: the two flags change separately.
    EXPECT_EQ(Call("isKeyboardSelected"), "0");

    // The new delay applies to the request that follows: 0.55 s would be too short under the
    // default.
    host.Set("settings_delay", "0.5");
    Call("selectKeyBoard");
    Wait(0.55);
    EXPECT_EQ(Call("isKeyboardSelected"), "1");
}

TEST_F(SimulatedHostTest, MirroredValuesLiveInAPrivateFileThatANewHostReads) {
    Call("saveData", {R"({"key":"Authorization","value":"Bearer abc"})"});
    Call("saveData", {R"({"key":"DATAKEY_XINGDONGVALUE","value":"42"})"});
    // Readable straight after the call, with no frame stepped.
    EXPECT_EQ(host.Mirrored("Authorization"), "Bearer abc");

    struct stat info {};
    ASSERT_EQ(::stat((scratch / "data" / "simulated-host.json").c_str(), &info), 0);
    // The mask drops the file type bits from st_mode and leaves the permissions: read and write
    // for the owner, nothing for others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat((scratch / "data").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    // The first host is still alive here, so the values must have been written by the calls
    // themselves and not on destruction.
    SimulatedHost again(scratch / "data");
    EXPECT_EQ(again.Mirrored("DATAKEY_XINGDONGVALUE"), "42");
    // A key that was never saved reads as nullopt, not as an empty text.
    EXPECT_EQ(again.Mirrored("DATAKEY_PHONENUMBER"), std::nullopt);
}

TEST_F(SimulatedHostTest, TheKeyboardsSettingsLiveInAPrivateFileThatANewHostReads) {
    Call("enableKeyBoard");
    Wait(1.1);
    {
        SimulatedHost again(scratch / "data");
        EXPECT_EQ(again.Call("isKeyboardEnabled", {}), "1");
        EXPECT_EQ(again.Call("isKeyboardSelected", {}), "0");
    }
    // Both flags are turned round from what the file held, so the next host must see a new 1 as
    // well as a new 0.
    host.Set("keyboard_selected", "1");
    host.Set("keyboard_enabled", "0");
    struct stat info {};
    ASSERT_EQ(::stat((scratch / "data" / "simulated-keyboard.json").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    SimulatedHost again(scratch / "data");
    EXPECT_EQ(again.Call("isKeyboardEnabled", {}), "0");
    EXPECT_EQ(again.Call("isKeyboardSelected", {}), "1");
    // The rest of the state starts afresh.
    host.Set("clipboard", "kept?");
    EXPECT_EQ(SimulatedHost(scratch / "data").Call("getTextToClipboard", {}), "");
}

// A damaged file used to stop every start until the user deleted it; a phone would lose the
// values instead, and so does the simulated host, keeping the file for a look.
TEST_F(SimulatedHostTest, ADamagedHostFileIsMovedAsideWithOneLineAndTheHostStartsWithout) {
    struct Case {
        const char* file;
        const char* content;
        const char* damage;
    };
    // The rows cover valid JSON of the wrong type, JSON cut short, a value of the wrong type, a
    // value other than 1 or 0, and an unknown key.
    for (const Case& c : {
             Case{"simulated-host.json", "[1]", "not a JSON object"},
             Case{"simulated-host.json", "{\"Authorization\":", "not a JSON object"},
             Case{"simulated-host.json", R"({"Authorization":7})",
                  "value of Authorization is not a text"},
             Case{"simulated-keyboard.json", R"({"keyboard_enabled":"yes"})",
                  "expected keyboard_enabled and keyboard_selected, 1 or 0"},
             Case{"simulated-keyboard.json", R"({"clipboard":"1"})",
                  "expected keyboard_enabled and keyboard_selected, 1 or 0"},
         }) {
        SCOPED_TRACE(c.content);
        // A new folder for each row keeps the number in the moved file's name at 1.
        testing_support::ScratchDirectory bad;
        testing_support::WriteFile(bad / c.file, c.content);
        const std::filesystem::path aside = bad / (std::string(c.file) + ".damaged-1");

        SimulatedHost started(bad.Path());
        EXPECT_EQ(started.MovedAside(),
                  Texts{"simulated host: " + (bad / c.file).string() + ": " + c.damage +
                        "; moved aside to " + aside.string() + ", starting without its values"});
        EXPECT_EQ(testing_support::ReadFile(aside), c.content);
        EXPECT_FALSE(std::filesystem::exists(bad / c.file));
        EXPECT_EQ(started.Mirrored("Authorization"), std::nullopt);
        EXPECT_EQ(started.Call("isKeyboardEnabled", {}), "0");
        // The bad file no longer has its old name, so the next start finds nothing to move and
        // reports nothing.
        EXPECT_EQ(SimulatedHost(bad.Path()).MovedAside(), Texts{});
    }
}

TEST_F(SimulatedHostTest, AHostFileThatIsASymbolicLinkIsRefusedAndItsTargetLeftAlone) {
    testing_support::ScratchDirectory linked;
    const std::filesystem::path target = linked / "elsewhere.json";
    // As simulated-host.json this content would load, so there the refusal can only come from the
    // link.
    testing_support::WriteFile(target, R"({"Authorization":"Bearer elsewhere"})");
    for (const char* file : {"simulated-host.json", "simulated-keyboard.json"}) {
        SCOPED_TRACE(file);
        testing_support::ScratchDirectory data;
        std::filesystem::create_symlink(target, data / file);
        try {
            SimulatedHost refused(data.Path());
            // Unlike FAIL, this does not leave the test, so the second file name is still tried.
            ADD_FAILURE() << "the link was followed";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()),
                      "data folder: " + (data / file).string() +
                          " is a symbolic link, which is not followed; put the file itself "
                          "there or remove the link");
        }
    }
    EXPECT_EQ(testing_support::ReadFile(target), R"({"Authorization":"Bearer elsewhere"})");
}

TEST_F(SimulatedHostTest, EveryCallIsRecordedAndPaymentsAndTheClipboardAreKept) {
    Call("copyTextToClipboard", {"宝贝晚安"});
    EXPECT_EQ(Call("getTextToClipboard"), "宝贝晚安");
    Call("alipayV2", {"app_id=1&biz_content=x"});
    Call("wechatPayApp", {R"({"prepayid":"wx1"})"});
    EXPECT_EQ(Call("getAndroidId"), "a1b2c3d4e5f60718");
    EXPECT_THROW(Call("noSuchMethod"), std::invalid_argument);
    // The calls that throw are recorded too: the list below ends with all three of them.
    EXPECT_THROW(Call("getAndroidId", {"extra"}), std::invalid_argument);
    EXPECT_THROW(Call("saveData", {"not json"}), std::invalid_argument);

    ASSERT_EQ(host.PaymentHandOffs().size(), 2u);
    EXPECT_EQ(host.PaymentHandOffs()[0].method, "alipayV2");
    EXPECT_EQ(host.PaymentHandOffs()[0].argument, "app_id=1&biz_content=x");
    Texts methods;
    for (const auto& call : host.Calls()) methods.push_back(call.method);
    EXPECT_EQ(methods,
              Texts({"copyTextToClipboard", "getTextToClipboard", "alipayV2", "wechatPayApp",
                     "getAndroidId", "noSuchMethod", "getAndroidId", "saveData"}));
}

TEST_F(SimulatedHostTest, EveryMethodOfTheContractIsPlayedAndHeldToItsArgumentCount) {
    for (const HostMethodContract& method : kHostContract) {
        // One JSON text fills every argument, because saveData refuses an argument that is not
        // JSON.
        const Texts args(method.arguments, R"({"key":"k","value":"v"})");
        EXPECT_NO_THROW(host.Call(method.name, args)) << method.name;
        Texts oneMore = args;
        oneMore.emplace_back("extra");
        EXPECT_THROW(host.Call(method.name, oneMore), std::invalid_argument) << method.name;
    }
}

TEST_F(SimulatedHostTest, ACopyIsHandedOnAsItIsMadeAndAPasteFromOutsideIsKept) {
    Texts copied;
    host.onClipboardCopied = [&copied](const std::string& text) { copied.push_back(text); };
    Call("copyTextToClipboard", {"今天加班好累啊，想你了"});
    // No frame is stepped before this check, so the callback has to run within the call.
    EXPECT_EQ(copied, Texts({"今天加班好累啊，想你了"}));
    // The desktop's clipboard comes in as a setting, which is no copy of the app's.
    host.Set("clipboard", "from another program");
    EXPECT_EQ(copied.size(), 1u);
    EXPECT_EQ(Call("getTextToClipboard"), "from another program");
}

TEST_F(SimulatedHostTest, SettingsAreCheckedByName) {
    EXPECT_THROW(host.Set("colour", "red"), std::invalid_argument);
    EXPECT_THROW(host.Set("auth", "maybe"), std::invalid_argument);
    EXPECT_THROW(host.Set("keyboard_enabled", "true"), std::invalid_argument);
    EXPECT_THROW(host.Set("callback_delay", "-1"), std::invalid_argument);
    EXPECT_THROW(host.Set("settings_delay", "soon"), std::invalid_argument);
    EXPECT_NO_THROW(host.Set("keyboard_selected", "1"));
    // A flag set directly takes effect at once, unlike selectKeyBoard, which waits for the
    // settings delay.
    EXPECT_EQ(Call("isKeyboardSelected"), "1");
}

TEST_F(SimulatedHostTest, ANewEngineDropsWaitingAnswersAndKeepsTheState) {
    host.Set("sim_number", "13700000000");
    // This answer is still waiting out its delay when the host moves to the other engine.
    Call("getPhoneInfo");
    engine::Engine restarted;
    auto& standIn = restarted.CreateRoot("managers")
                        .CreateChild("NativeBridgeManager")
                        .AddComponent<BridgeStandIn>();
    host.Connect(restarted);
    // Thirty frames are 0.5 s, well past the 0.2 s delay. Both engines are stepped, so a leftover
    // answer would show on either.
    for (int i = 0; i < 30; ++i) {
        engine.Step(1.0f / 60.0f);
        restarted.Step(1.0f / 60.0f);
    }
    EXPECT_TRUE(bridge.received.empty());
    EXPECT_TRUE(standIn.received.empty());

    Call("getPhoneInfo");
    for (int i = 0; i < 30; ++i) restarted.Step(1.0f / 60.0f);
    ASSERT_EQ(standIn.received.size(), 1u);
    // The number was set before the move, so finding it here shows that settings outlast the
    // engine.
    EXPECT_NE(standIn.received[0].second.find("13700000000"), std::string::npos);
}

}  // namespace
}  // namespace zephyl::host
