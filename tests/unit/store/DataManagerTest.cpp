/*
 * Checks how saved values travel between memory, the preferences and the host. The two flags of
 * SaveData choose whether a value is also written to the preferences and whether it is mirrored to
 * the host, while GetData prefers a value held in memory to the persisted one. One fixture uses
 * the preferences of SpineFixture, the other puts in preferences whose writes throw. Both start
 * the app and step it once before a test reaches the store through DataManager::instance.
 */
#include <gtest/gtest.h>

#include <string>

#include "SpineFixture.h"
#include "platform/prefs/Preferences.h"
#include "store/DataManager.h"

namespace zephyl {
namespace {

using testing_support::SpineFixture;

class DataManagerTest : public SpineFixture {
protected:
    DataManagerTest() {
        StartApp();
        Step();
    }

    DataManager& Store() { return *DataManager::instance; }
};

TEST_F(DataManagerTest, AMemoryWriteHidesThePersistedValueForTheRunOnly) {
    Store().SaveData("k", "a", true, false);
    Store().SaveData("k", "b", false, false);
    EXPECT_EQ(Store().GetData("k"), "b");
    EXPECT_EQ(preferences.Get("k"), "a");

    // The restart loses the memory value "b", so the same key falls back to the persisted "a".
    Restart();
    Step();
    EXPECT_EQ(DataManager::instance->GetData("k"), "a");
}

TEST_F(DataManagerTest, AMirroredSaveHandsTheHostKeyThenValue) {
    // Drops the calls journalled so far, so that the count of one below covers this save alone.
    host.calls.clear();
    Store().SaveData("DATAKEY_PHONENUMBER", "13800138000", false, true);
    ASSERT_EQ(host.calls.size(), 1u);
    EXPECT_EQ(host.calls[0].method, "saveData");
    // The host receives a single argument, the JSON text itself, so the comparison also fixes the
    // member order and the spacing.
    EXPECT_EQ(host.calls[0].args,
              std::vector<std::string>({R"({"key":"DATAKEY_PHONENUMBER","value":"13800138000"})"}));
    EXPECT_EQ(preferences.Get("DATAKEY_PHONENUMBER"), std::nullopt);
}

TEST_F(DataManagerTest, APersistedKeyIsReadFromThePreferencesEveryTime) {
    preferences.Set("only-persisted", "first");
    EXPECT_EQ(Store().GetData("only-persisted"), "first");
    // Not copied into memory: a change underneath is seen.
    preferences.Set("only-persisted", "second");
    EXPECT_EQ(Store().GetData("only-persisted"), "second");
    EXPECT_EQ(Store().GetData("never-written"), std::nullopt);
}

// Preferences whose writes fail, as a full disk would make them.
class FailingPreferences final : public prefs::Preferences {
public:
    // Reads find nothing, so a value that GetData returns in the test below can only come from
    // memory.
    std::optional<std::string> Get(std::string_view) const override { return std::nullopt; }
    void Set(std::string_view, std::string_view) override { Fail(); }
    void BeginBatch() override { Fail(); }
    void EndBatch() override { Fail(); }

private:
    [[noreturn]] static void Fail() {
        throw prefs::PreferencesError(
            "preferences: cannot write /data/preferences.sqlite3: disk full");
    }
};

class DataManagerOnAFullDiskTest : public SpineFixture {
protected:
    DataManagerOnAFullDiskTest() {
        // Replaced before StartApp, so that startup already runs on the failing preferences; the
        // calls and errors it leaves are then cleared.
        services.preferences = &failing;
        StartApp();
        Step();
        host.calls.clear();
        errors_.clear();
    }

    FailingPreferences failing;
};

TEST_F(DataManagerOnAFullDiskTest, AFailedPersistentWriteStillSavesInMemoryAndMirrors) {
    EXPECT_NO_THROW(DataManager::instance->SaveData("k", "secret-value", true, true));
    EXPECT_EQ(DataManager::instance->GetData("k"), "secret-value");
    EXPECT_EQ(host.CallsOf("saveData").size(), 1u);
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find("disk full"), std::string::npos);
    // The logged error gives the reason for the failure but must not reveal the value being saved.
    EXPECT_EQ(Errors()[0].find("secret-value"), std::string::npos);
}

}  // namespace
}  // namespace zephyl
