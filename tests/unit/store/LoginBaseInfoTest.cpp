/*
 * Checks where GetLoginBaseInfo takes the values of device_info from, on Android and on a desktop
 * platform. Host answers and platform settings are prepared first, then Start launches the app,
 * and DeviceInfo builds a new body at each call, so a value saved in between shows up in the next
 * one.
 */
#include <gtest/gtest.h>

#include "SpineFixture.h"
#include "platform/json/Json.h"
#include "store/DataManager.h"

namespace zephyl {
namespace {

using testing_support::SpineFixture;

// The device values of the common sign-in body, which come from the platform, the store and,
// on Android, the host.
class LoginBaseInfoTest : public SpineFixture {
protected:
    // Called by each test instead of a constructor, so that the platform and the host's answers
    // can be set before the app starts. Clearing the journal leaves only the calls made for the
    // bodies.
    void Start() {
        StartApp();
        Step();
        host.calls.clear();
    }

    json::Json DeviceInfo() { return DataManager::instance->GetLoginBaseInfo()["device_info"]; }
};

TEST_F(LoginBaseInfoTest, OnAndroidTheHostGivesTheAndroidIdAndTheStoreTheOaid) {
    host.answers["getAndroidId"] = "host-android-id";
    Start();
    const json::Json withoutOaid = DeviceInfo();
    EXPECT_EQ(withoutOaid["gaid"], "");
    EXPECT_EQ(withoutOaid["android_id"], "host-android-id");
    EXPECT_EQ(withoutOaid["brand"], "Pixel 7");

    DataManager::instance->SaveData("DATAKEY_OAID", "oaid-from-host", true, false);
    EXPECT_EQ(DeviceInfo()["gaid"], "oaid-from-host");
    // One request for each of the two bodies built: the host's answer is not kept from the first.
    EXPECT_EQ(host.CallsOf("getAndroidId").size(), 2u);
}

TEST_F(LoginBaseInfoTest, AHostThatAnswersNothingLeavesAnEmptyText) {
    Start();
    EXPECT_EQ(DeviceInfo()["android_id"], "");
}

TEST_F(LoginBaseInfoTest, ElsewhereThePlatformGivesTheIdentifierAndTheHostIsNotAsked) {
    Engine().Services().SetPlatform(engine::RuntimePlatform::LinuxDesktop);
    Engine().Services().SetDevice("Desktop", "Linux 6.1 Debian GNU/Linux 12 64bit",
                                  "platform-device-id");
    Start();
    DataManager::instance->SaveData("DATAKEY_OAID", "oaid-from-host", true, false);
    const json::Json body = DataManager::instance->GetLoginBaseInfo();
    // The stored value is present here too, but it fills gaid only on Android.
    EXPECT_EQ(body["device_info"]["gaid"], "");
    EXPECT_EQ(body["device_info"]["android_id"], "platform-device-id");
    EXPECT_EQ(body["os_type"], 3);
    EXPECT_TRUE(host.CallsOf("getAndroidId").empty());
}

}  // namespace
}  // namespace zephyl
