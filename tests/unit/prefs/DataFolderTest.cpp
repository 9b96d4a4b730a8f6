/*
 * Checks how the data folder is guarded on disk. Opening a store refuses a symbolic link at the
 * name of the database or its companions, and TightenDataFolder takes loose modes down to 0700 for
 * the folder and 0600 for its files, reporting the changes in one line. Both tests watch a file
 * outside the folder, whose mode must stay as it was.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "TestFiles.h"
#include "platform/prefs/PrivateFiles.h"
#include "platform/prefs/SqlitePreferences.h"

namespace zephyl::prefs {
namespace {

namespace fs = std::filesystem;
using testing_support::ModeOf;
using testing_support::ReadFile;
using testing_support::SetMode;
using testing_support::WriteFile;

class DataFolderTest : public testing::Test {
protected:
    testing_support::ScratchDirectory root_;
    fs::path dataDir_ = root_ / "data";
    fs::path file_ = dataDir_ / "preferences.sqlite3";
    // A file of the user's outside the data folder, which a link in it must not reach.
    fs::path elsewhere_ = root_ / "elsewhere.sqlite3";
};

// A link planted at the store's name, or at its journal's, would have SQLite write our table
// into the file it points to, and a tightening chmod change that file's mode.
TEST_F(DataFolderTest, ASymbolicLinkInThePlaceOfTheStoreOrItsCompanionsIsRefused) {
    for (const char* name :
         {"preferences.sqlite3", "preferences.sqlite3-wal", "preferences.sqlite3-shm"}) {
        SCOPED_TRACE(name);
        fs::create_directories(dataDir_);
        WriteFile(elsewhere_, "");
        // Set explicitly, so it does not depend on the umask and a chmod to 0600 through the link
        // would show.
        SetMode(elsewhere_, 0644);
        fs::create_symlink(elsewhere_, dataDir_ / name);

        // Stays in place if Open throws nothing, so the comparison then fails with readable text.
        std::string error = "no error";
        try {
            SqlitePreferences::Open(dataDir_);
        } catch (const PreferencesError& e) {
            error = e.what();
        }
        EXPECT_EQ(error, "data folder: " + (dataDir_ / name).string() +
                             " is a symbolic link, which is not followed; put the file itself "
                             "there or remove the link");
        EXPECT_EQ(ReadFile(elsewhere_), "");
        EXPECT_EQ(ModeOf(elsewhere_), 0644u);
        // Removes the link but not its target, so the next round can plant its link in a new
        // folder.
        fs::remove_all(dataDir_);
    }
}

TEST_F(DataFolderTest, LooseModesAreTightenedWithOneLineAndLinksAreLeftAsTheyAre) {
    fs::create_directories(dataDir_ / "sub");
    SetMode(dataDir_, 0755);
    WriteFile(file_, "");
    SetMode(file_, 0644);
    WriteFile(dataDir_ / "simulated-host.json", "{}");
    SetMode(dataDir_ / "simulated-host.json", 0666);
    WriteFile(dataDir_ / "simulated-keyboard.json", "{}");
    // Already private, so the report below must not name it.
    SetMode(dataDir_ / "simulated-keyboard.json", 0600);
    WriteFile(elsewhere_, "");
    SetMode(elsewhere_, 0644);
    // chmod follows links, so tightening this entry by its name would change the file outside.
    fs::create_symlink(elsewhere_, dataDir_ / "link");

    EXPECT_EQ(TightenDataFolder(dataDir_),
              "data folder " + dataDir_.string() +
                  ": made private to the user: the folder from 0755 to 0700, "
                  "preferences.sqlite3 from 0644 to 0600, simulated-host.json from 0666 to 0600");
    EXPECT_EQ(ModeOf(dataDir_), 0700u);
    EXPECT_EQ(ModeOf(file_), 0600u);
    EXPECT_EQ(ModeOf(dataDir_ / "simulated-host.json"), 0600u);
    EXPECT_EQ(ModeOf(dataDir_ / "simulated-keyboard.json"), 0600u);
    EXPECT_EQ(ModeOf(elsewhere_), 0644u);
    // A second pass finds nothing to change and so reports nothing.
    EXPECT_EQ(TightenDataFolder(dataDir_), std::nullopt);
}

}  // namespace
}  // namespace zephyl::prefs
