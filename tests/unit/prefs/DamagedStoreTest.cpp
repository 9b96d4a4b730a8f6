/*
 * Puts a file that is not a usable store at the store's path, opens the store there, and checks
 * that the old file is moved aside byte for byte while a fresh, empty store takes its place.
 * Damaged files get the suffix .damaged-N and databases of other programs .foreign-N. MovedAside
 * carries the one-line report, and is empty when nothing was moved, as the last test shows for a
 * store that reads well.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "TestFiles.h"
#include "platform/prefs/SqlitePreferences.h"

namespace zephyl::prefs {
namespace {

namespace fs = std::filesystem;
using testing_support::ReadFile;
using testing_support::WriteFile;

// Overwrites `size` bytes of `file` at `offset` with 0xAB.
void Scribble(const fs::path& file, std::streamoff offset, std::size_t size) {
    // Opening for both reading and writing keeps the existing bytes; writing alone would truncate
    // the file.
    std::fstream out(file, std::ios::in | std::ios::out | std::ios::binary);
    out.seekp(offset);
    out << std::string(size, '\xAB');
}

// A closed store in `dataDir` with enough values to fill several pages of its file.
void WriteFullStore(const fs::path& dataDir) {
    // The store closes when this goes out of scope, so callers can alter the file afterwards. The
    // values alone take 200 * 100 = 20000 bytes, more than four pages of 4096.
    auto preferences = SqlitePreferences::Open(dataDir);
    for (int i = 0; i < 200; ++i)
        preferences->Set("key" + std::to_string(i), std::string(100, 'v'));
}

class DamagedStoreTest : public testing::Test {
protected:
    // Declared first, because the two paths below are initialised from it in this order.
    testing_support::ScratchDirectory root_;
    fs::path dataDir_ = root_.Path();
    fs::path file_ = dataDir_ / "preferences.sqlite3";
};

// One way to damage a store: a name for the trace, and a function that leaves the damaged file at
// the given path.
struct Damage {
    const char* name;
    std::function<void(const fs::path& file)> make;
};

TEST_F(DamagedStoreTest, ADamagedFileIsMovedAsideKeptWholeAndTheStoreStartsEmpty) {
    const Damage damages[] = {
        {"not a database",
         [](const fs::path& file) {
             std::string text;
             for (int i = 0; i < 100; ++i) text += "this is not a database, only text\n";
             // 100 lines of 34 bytes make 3400, more than the 100 bytes of an SQLite header, so
             // the file is not merely too short.
             WriteFile(file, text);
         }},
        {"a scribbled header",
         [](const fs::path& file) {
             WriteFullStore(file.parent_path());
             // The first 16 bytes of an SQLite file are its signature.
             Scribble(file, 0, 16);
         }},
        {"a scribbled page",
         [](const fs::path& file) {
             WriteFullStore(file.parent_path());
             // Overwrites bytes 8192 to 12287, the third page when pages are 4096 bytes. The
             // header stays intact, so the damage lies only in the content.
             Scribble(file, 2 * 4096, 4096);
         }},
    };
    // Files moved aside in earlier rounds stay in the folder, so the expected suffix counts up:
    // .damaged-1, .damaged-2, .damaged-3.
    int n = 0;
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        ++n;
        // Runs before the journal is planted, because two of the makers open a real store of their
        // own in this folder.
        damage.make(file_);
        // A journal beside it belongs to it and goes with it; other files stay where they are.
        WriteFile(fs::path(file_.string() + "-wal"), "a journal of the damaged store");
        WriteFile(dataDir_ / "simulated-host.json", "{}");
        const std::string damagedBytes = ReadFile(file_);

        auto preferences = SqlitePreferences::Open(dataDir_);
        const fs::path aside = file_.string() + ".damaged-" + std::to_string(n);
        // Must stop the test on failure, since the next line dereferences the report.
        ASSERT_TRUE(preferences->MovedAside());
        const std::string& line = *preferences->MovedAside();
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
        // Only the start and end are fixed; the reason between them may differ with the damage.
        EXPECT_TRUE(line.starts_with("preferences: " + file_.string() + " ")) << line;
        EXPECT_TRUE(line.ends_with("; moved aside to " + aside.string() +
                                   ", starting with no stored values"))
            << line;
        EXPECT_EQ(ReadFile(aside), damagedBytes);
        EXPECT_EQ(ReadFile(aside.string() + "-wal"), "a journal of the damaged store");
        EXPECT_EQ(ReadFile(dataDir_ / "simulated-host.json"), "{}");

        EXPECT_EQ(preferences->Get("key1"), std::nullopt);
        preferences->Set("key1", "fresh");
        // Closed before reopening, so the value has to come from the file. The second Open has
        // nothing to report, as the new file is sound.
        preferences.reset();
        auto reopened = SqlitePreferences::Open(dataDir_);
        EXPECT_EQ(reopened->MovedAside(), std::nullopt);
        EXPECT_EQ(reopened->Get("key1"), "fresh");
        reopened.reset();
        // Clears the path for the next round's damage. Removing a file that does not exist is not
        // an error here.
        fs::remove(file_);
        fs::remove(file_.string() + "-wal");
        fs::remove(file_.string() + "-shm");
    }
}

// A database file of another program at our name: SQLite reads it well, but our table is missing
// or not ours. Using it would write our table into the other program's file.
TEST_F(DamagedStoreTest, AForeignDatabaseIsMovedAsideKeptWholeAndTheStoreStartsEmpty) {
    struct Foreign {
        const char* name;
        const char* schema;
    };
    // The last two hold the very table the store uses, so finding that table is not enough:
    // anything beside it in the schema makes the file foreign.
    const Foreign foreigns[] = {
        {"another program's tables",
         "CREATE TABLE moz_cookies(id INTEGER PRIMARY KEY, value TEXT);"
         "INSERT INTO moz_cookies(value) VALUES('theirs');"},
        {"a prefs table of other columns",
         "CREATE TABLE prefs(name TEXT, value BLOB); INSERT INTO prefs VALUES('k', x'00');"},
        {"our table beside another one",
         "CREATE TABLE prefs(key TEXT PRIMARY KEY, value TEXT NOT NULL);"
         "CREATE TABLE history(at INTEGER);"},
        {"our table with a view on it",
         "CREATE TABLE prefs(key TEXT PRIMARY KEY, value TEXT NOT NULL);"
         "CREATE VIEW everything AS SELECT * FROM prefs;"},
    };
    for (const Foreign& foreign : foreigns) {
        SCOPED_TRACE(foreign.name);
        {
            sqlite3* database = nullptr;
            ASSERT_EQ(sqlite3_open(file_.c_str(), &database), SQLITE_OK);
            ASSERT_EQ(sqlite3_exec(database, foreign.schema, nullptr, nullptr, nullptr), SQLITE_OK);
            // Closed before the bytes are read, so the copy compared later is the finished file.
            sqlite3_close(database);
        }
        const std::string foreignBytes = ReadFile(file_);

        auto preferences = SqlitePreferences::Open(dataDir_);
        // The number is 1 in every round, because the cleanup below also removes the file moved
        // aside.
        const fs::path aside = file_.string() + ".foreign-1";
        EXPECT_EQ(preferences->MovedAside(),
                  "preferences: " + file_.string() +
                      " holds the tables of another program; moved aside to " + aside.string() +
                      ", starting with no stored values");
        EXPECT_EQ(ReadFile(aside), foreignBytes);
        preferences->Set("k", "ours");
        preferences.reset();
        // This temporary store closes at the end of the statement, before its files are removed.
        EXPECT_EQ(SqlitePreferences::Open(dataDir_)->MovedAside(), std::nullopt);
        for (const fs::path& made : {file_, aside})
            for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(made.string() + suffix);
    }
}

TEST_F(DamagedStoreTest, AStoreThatReadsWellIsLeftAsItIs) {
    WriteFullStore(dataDir_);
    auto preferences = SqlitePreferences::Open(dataDir_);
    EXPECT_EQ(preferences->MovedAside(), std::nullopt);
    // The last key written, since the loop counts from 0 to 199.
    EXPECT_EQ(preferences->Get("key199"), std::string(100, 'v'));
    EXPECT_FALSE(fs::exists(file_.string() + ".damaged-1"));
}

}  // namespace
}  // namespace zephyl::prefs
