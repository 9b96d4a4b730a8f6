/*
 * Exercises the preferences store against a real folder: values after reopening, modes of what it
 * creates, a process killed after its writes, paths that cannot be opened, and writes that fail.
 * Failures must arrive as a PreferencesError whose message is one line naming the path; ErrorOf
 * captures it and ExpectOneLineNaming checks it. Two guards change process-wide settings, the
 * umask and the file size limit, and restore them on destruction, so their scope decides which
 * steps run under them.
 */
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "TestFiles.h"
#include "platform/prefs/SqlitePreferences.h"

namespace zephyl::prefs {
namespace {

namespace fs = std::filesystem;
using testing_support::ModeOf;

// Runs `action` and returns the message of the PreferencesError it throws, or
// nothing when it throws none.
std::optional<std::string> ErrorOf(const std::function<void()>& action) {
    // An exception of another type is not caught here and fails the test.
    try {
        action();
    } catch (const PreferencesError& error) {
        return error.what();
    }
    return std::nullopt;
}

void ExpectOneLineNaming(const std::optional<std::string>& message, const fs::path& path) {
    // Ends this function when there is no message, which guards the dereferences below.
    ASSERT_TRUE(message.has_value()) << "no PreferencesError for " << path;
    EXPECT_NE(message->find(path.string()), std::string::npos) << *message;
    EXPECT_EQ(message->find('\n'), std::string::npos) << *message;
}

class SqlitePreferencesTest : public testing::Test {
protected:
    testing_support::ScratchDirectory root_;
    // Neither "home" nor "data" exists yet, so a plain Open has to create both levels.
    fs::path dataDir_ = root_.Path() / "home" / "data";
    fs::path file_ = dataDir_ / "preferences.sqlite3";
};

TEST_F(SqlitePreferencesTest, ValuesSurviveReopening) {
    {
        auto prefs = SqlitePreferences::Open(dataDir_);
        prefs->Set("Authorization", "Bearer first");
        prefs->Set("DATAKEY_BIRTHDAY", "2000-01-02");
        prefs->Set("Authorization", "Bearer second");
        prefs->Set("DATAKEY_AGREEMENT", "");
    }
    auto prefs = SqlitePreferences::Open(dataDir_);
    EXPECT_EQ(prefs->Get("Authorization"), "Bearer second");
    EXPECT_EQ(prefs->Get("DATAKEY_BIRTHDAY"), "2000-01-02");
    // An empty value is stored as such and differs from a key never set, which gives nullopt.
    EXPECT_EQ(prefs->Get("DATAKEY_AGREEMENT"), "");
    EXPECT_EQ(prefs->Get("DATAKEY_NEEDGUIDE"), std::nullopt);
}

// Sets the umask of the whole process while it lives and then puts the previous one back.
class UmaskGuard {
public:
    explicit UmaskGuard(mode_t mask) : previous_(::umask(mask)) {}
    ~UmaskGuard() { ::umask(previous_); }

private:
    mode_t previous_;
};

TEST_F(SqlitePreferencesTest, CreatesAPrivateDirectoryAndPrivateFilesWhateverTheUmask) {
    // 0 would leave SQLite's own 0644 as it is; 0277 would strip the owner's write bits.
    for (mode_t mask : {0, 0277}) {
        // to_string prints decimal, so 0277 gives the folder name "umask191".
        fs::path caseDir = root_.Path() / ("umask" + std::to_string(mask));
        // Made before the guard: under 0277 this folder would lose its write bit, and an ordinary
        // user could create nothing in it.
        fs::create_directory(caseDir);
        fs::path nested = caseDir / "data";
        UmaskGuard guard(mask);
        // The path ends in a separator, so this also covers a folder name with an empty last part.
        auto prefs = SqlitePreferences::Open(nested / "");
        prefs->Set("k", "v");

        EXPECT_EQ(ModeOf(nested), 0700u) << "umask " << std::oct << mask;
        for (const char* name :
             {"preferences.sqlite3", "preferences.sqlite3-wal", "preferences.sqlite3-shm"}) {
            // Checked while the store is still open, as SQLite normally deletes both companions
            // when the last connection closes.
            EXPECT_EQ(ModeOf(nested / name), 0600u) << name << ", umask " << std::oct << mask;
        }
    }
}

TEST_F(SqlitePreferencesTest, LeavesTheModeOfAnExistingDirectory) {
    fs::create_directories(dataDir_);
    // Set explicitly, so the starting mode does not depend on the umask. The folder keeps it, yet
    // the new file in it is still 0600.
    testing_support::SetMode(dataDir_, 0755);
    SqlitePreferences::Open(dataDir_)->Set("k", "v");
    EXPECT_EQ(ModeOf(dataDir_), 0755u);
    EXPECT_EQ(ModeOf(file_), 0600u);
}

TEST_F(SqlitePreferencesTest, EverySetSurvivesKillingTheProcessRightAfterIt) {
    constexpr int kKeys = 50;
    auto keyOf = [](int i) { return "key" + std::to_string(i); };
    // Key and value numbers differ, so a mix-up would show: key3 holds 值21.
    auto valueOf = [](int i) { return "值" + std::to_string(i * 7); };

    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipeFds[0]);
        // The child must never return into the test runner, so each way out of it is _exit or the
        // kill.
        try {
            auto prefs = SqlitePreferences::Open(dataDir_);
            // key0 is written again in the loop, so an overwritten value has to survive as well.
            prefs->Set(keyOf(0), "overwritten below");
            for (int i = 0; i < kKeys; ++i) {
                prefs->Set(keyOf(i), valueOf(i));
            }
        } catch (...) {
            ::_exit(1);
        }
        // One byte tells the parent that all the writes have returned; only then does the kill
        // prove anything about them.
        char done = 'x';
        if (::write(pipeFds[1], &done, 1) != 1) {
            ::_exit(1);
        }
        // Wait to be killed with the store still open.
        for (;;) {
            ::pause();
        }
    }
    ::close(pipeFds[1]);
    pollfd readable{pipeFds[0], POLLIN, 0};
    char done = 0;
    // Waits at most 30 seconds. If the child dies early, its end of the pipe closes and read
    // returns 0, so this is false; that needs the parent's own write end closed first.
    bool wrote = ::poll(&readable, 1, 30000) == 1 && ::read(pipeFds[0], &done, 1) == 1;
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(pipeFds[0]);
    ASSERT_TRUE(wrote) << "the child did not finish its writes";
    // Shows that the child was killed and did not exit by itself. SIGKILL cannot be caught, so no
    // destructor closed the store.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    auto prefs = SqlitePreferences::Open(dataDir_);
    for (int i = 0; i < kKeys; ++i) {
        EXPECT_EQ(prefs->Get(keyOf(i)), valueOf(i)) << keyOf(i);
    }
}

TEST_F(SqlitePreferencesTest, OpenFailsWithOneLineNamingThePath) {
    fs::path regularFile = root_.Path() / "file";
    std::ofstream(regularFile) << "not a directory";
    // Three obstacles in turn: a regular file as the folder's parent, a regular file as the folder
    // itself, and a directory at the name of the database.
    ExpectOneLineNaming(ErrorOf([&] { SqlitePreferences::Open(regularFile / "data"); }),
                        regularFile);
    ExpectOneLineNaming(ErrorOf([&] { SqlitePreferences::Open(regularFile); }), regularFile);

    fs::create_directories(dataDir_);
    fs::create_directory(file_);
    ExpectOneLineNaming(ErrorOf([&] { SqlitePreferences::Open(dataDir_); }), file_);
}

TEST_F(SqlitePreferencesTest, WritingToAReadOnlyDirectoryFails) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root ignores directory permissions";
    }
    fs::create_directories(dataDir_);
    // The owner may list and enter the folder but create nothing in it. The error may come from
    // Open or from Set, as both run inside the action.
    ASSERT_EQ(::chmod(dataDir_.c_str(), 0500), 0);
    ExpectOneLineNaming(ErrorOf([&] { SqlitePreferences::Open(dataDir_)->Set("k", "v"); }), file_);
}

// Makes every file write of this process fail (as on a full disk) while it lives;
// unlike permissions this also holds for root.
class FileWritesFail {
public:
    FileWritesFail() {
        ::getrlimit(RLIMIT_FSIZE, &previousLimit_);
        // By default SIGXFSZ ends the process when a write passes the limit. Ignored, it lets the
        // write fail with an error, so this comes before the limit is lowered.
        previousHandler_ = ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = previousLimit_;
        // Only the soft limit drops, to one byte. The hard limit stays, so the destructor can
        // raise the soft one again without privileges.
        limit.rlim_cur = 1;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileWritesFail() {
        ::setrlimit(RLIMIT_FSIZE, &previousLimit_);
        ::signal(SIGXFSZ, previousHandler_);
    }
    // A copy would restore the limit when it is destroyed, while the original is still meant to
    // hold it down.
    FileWritesFail(const FileWritesFail&) = delete;
    FileWritesFail& operator=(const FileWritesFail&) = delete;

private:
    rlimit previousLimit_{};
    sighandler_t previousHandler_{};
};

TEST_F(SqlitePreferencesTest, FailedSetThrowsAndKeepsThePreviousValue) {
    auto prefs = SqlitePreferences::Open(dataDir_);
    prefs->Set("Authorization", "kept");
    std::optional<std::string> error;
    {
        // The block ends before the checks, so only the failing Set runs under the limit.
        FileWritesFail full;
        error = ErrorOf([&] { prefs->Set("Authorization", std::string(100000, 's')); });
    }
    ExpectOneLineNaming(error, file_);
    // The value is a run of 's', so even a fragment of it in the message would be found.
    EXPECT_EQ(error->find("sss"), std::string::npos) << "the message carries the value";
    EXPECT_EQ(prefs->Get("Authorization"), "kept");
    // The failed write must leave the open store usable. The next line reads through a second
    // store, so the value has to be in the file.
    prefs->Set("Authorization", "written again");
    EXPECT_EQ(SqlitePreferences::Open(dataDir_)->Get("Authorization"), "written again");
}

}  // namespace
}  // namespace zephyl::prefs
