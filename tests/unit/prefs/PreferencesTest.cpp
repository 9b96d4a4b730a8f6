/*
 * Runs the same tests against the in-memory and the SQLite store through the Preferences
 * interface. Each Implementation pairs a name with a function that opens a store; the
 * instantiation at the end feeds them to the fixture, which opens a new store in its own scratch
 * directory for each test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "TestFiles.h"
#include "platform/prefs/MemoryPreferences.h"
#include "platform/prefs/Preferences.h"
#include "platform/prefs/SqlitePreferences.h"

// What every Preferences implementation must do, run against each of them.
namespace zephyl::prefs {
namespace {

struct Implementation {
    const char* name;
    std::function<std::unique_ptr<Preferences>(const std::filesystem::path& dataDir)> open;
};

// gtest finds this overload by argument-dependent lookup and prints the name instead of the
// object's raw bytes.
void PrintTo(const Implementation& implementation, std::ostream* out) {
    *out << implementation.name;
}

class PreferencesTest : public testing::TestWithParam<Implementation> {
protected:
    // Declared before prefs_, so the path exists when the store is opened and outlives the store.
    testing_support::ScratchDirectory dir_;
    std::unique_ptr<Preferences> prefs_ = GetParam().open(dir_.Path());
};

TEST_P(PreferencesTest, KeyNeverSetIsAbsent) {
    EXPECT_EQ(prefs_->Get("Authorization"), std::nullopt);
    // Keys differ by case: setting the lower-case one must not make the other appear.
    prefs_->Set("authorization", "x");
    EXPECT_EQ(prefs_->Get("Authorization"), std::nullopt);
    EXPECT_EQ(prefs_->Get(""), std::nullopt);
}

TEST_P(PreferencesTest, LastSetWins) {
    prefs_->Set("DATAKEY_XINGDONGVALUE", "10");
    prefs_->Set("DATAKEY_XINGDONGVALUE", "75");
    EXPECT_EQ(prefs_->Get("DATAKEY_XINGDONGVALUE"), "75");
    // An empty value is a stored value, distinct from the nullopt of an absent key.
    prefs_->Set("DATAKEY_XINGDONGVALUE", "");
    EXPECT_EQ(prefs_->Get("DATAKEY_XINGDONGVALUE"), "");
}

TEST_P(PreferencesTest, KeepsAnyTextAsItStands) {
    const std::pair<std::string, std::string> samples[] = {
        {"quotes", R"(it's "quoted")"},
        {"it's", "'); DROP TABLE prefs; --"},
        {"' OR '1'='1", "sql-looking key"},
        {"中文键", "你好，世界"},
        {"empty", ""},
        {"", "empty key"},
        {"json", R"({"key":"DATAKEY_USERINFO","value":"{\"a\":1}"})"},
        {"long", std::string(100000, 'x')},
    };
    // All samples are written before the first is read back, so a key that overwrote another or
    // harmed the table would show below.
    for (const auto& [key, value] : samples) {
        prefs_->Set(key, value);
    }
    // A default string_view has a null data pointer, which SQLite binds as NULL when it is passed
    // on unchanged; it has to come back as empty text.
    prefs_->Set("from an empty view", std::string_view{});
    for (const auto& [key, value] : samples) {
        EXPECT_EQ(prefs_->Get(key), value) << key;
    }
    EXPECT_EQ(prefs_->Get("from an empty view"), "");
}

INSTANTIATE_TEST_SUITE_P(
    Implementations, PreferencesTest,
    testing::Values(Implementation{"Memory",
                                   [](const std::filesystem::path&) {
                                       return std::make_unique<MemoryPreferences>();
                                   }},
                    Implementation{"Sqlite",
                                   [](const std::filesystem::path& dataDir) {
                                       return SqlitePreferences::Open(dataDir);
                                   }}),
    [](const testing::TestParamInfo<Implementation>& info) { return info.param.name; });

}  // namespace
}  // namespace zephyl::prefs
