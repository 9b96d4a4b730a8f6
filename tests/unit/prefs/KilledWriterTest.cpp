#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include "TestFiles.h"
#include "platform/prefs/SqlitePreferences.h"

namespace zephyl::prefs {
namespace {

namespace fs = std::filesystem;

// How long the kill loop runs in all; each round is a few milliseconds.
constexpr auto kLoopTime = std::chrono::seconds(3);
constexpr int kSingleKeys = 7;

// The value written in iteration `n` of round `round`.
std::string Tag(int round, std::int32_t n) {
    return std::to_string(round) + ":" + std::to_string(n);
}

// The child of one round: from iteration 1 on, one write on its own to one of kSingleKeys keys,
// then a batch of two writes that belong together (a credential and its user record), then the
// iteration's number through the pipe once both are acknowledged. Runs until it is killed.
[[noreturn]] void WriteUntilKilled(const fs::path& dataDir, int round, int ackFd) {
    try {
        auto preferences = SqlitePreferences::Open(dataDir);
        for (std::int32_t n = 1;; ++n) {
            preferences->Set("single" + std::to_string(n % kSingleKeys), Tag(round, n));
            preferences->BeginBatch();
            preferences->Set("credential", Tag(round, n));
            preferences->Set("user", Tag(round, n));
            preferences->EndBatch();
            if (::write(ackFd, &n, sizeof n) != sizeof n) ::_exit(2);
        }
    } catch (...) {
        ::_exit(1);
    }
}

// The last iteration the child acknowledged before it died, 0 for none.
std::int32_t LastAcknowledged(int readFd) {
    std::int32_t last = 0;
    for (std::int32_t n = 0; ::read(readFd, &n, sizeof n) == sizeof n;) last = n;
    return last;
}

std::string IntegrityOf(const fs::path& file) {
    sqlite3* database = nullptr;
    std::string verdict = "cannot open";
    if (sqlite3_open_v2(file.c_str(), &database, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* check = nullptr;
        sqlite3_prepare_v2(database, "PRAGMA integrity_check", -1, &check, nullptr);
        verdict = check && sqlite3_step(check) == SQLITE_ROW
                      ? reinterpret_cast<const char*>(sqlite3_column_text(check, 0))
                      : sqlite3_errmsg(database);
        sqlite3_finalize(check);
    }
    sqlite3_close_v2(database);
    return verdict;
}

// Children writing the store are killed at random moments, over and over on the same file. After
// each kill every acknowledged write is there, the two writes of a batch are there together or
// not at all, and the file is sound.
TEST(KilledWriterTest, AcknowledgedWritesAndWholeBatchesSurviveKillsAtRandomMoments) {
    testing_support::ScratchDirectory scratch;
    const fs::path dataDir = scratch.Path();
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> killAfterMicroseconds(0, 10000);

    int rounds = 0;
    for (const auto end = std::chrono::steady_clock::now() + kLoopTime;
         std::chrono::steady_clock::now() < end; ++rounds) {
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            WriteUntilKilled(dataDir, rounds, pipeFds[1]);
        }
        ::close(pipeFds[1]);
        // Killed while it writes: once it has opened the store, however slow the machine.
        pollfd firstAck{pipeFds[0], POLLIN, 0};
        const bool writing = ::poll(&firstAck, 1, 10000) == 1;
        std::this_thread::sleep_for(std::chrono::microseconds(killAfterMicroseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        const std::int32_t acked = LastAcknowledged(pipeFds[0]);
        ::close(pipeFds[0]);
        ASSERT_TRUE(writing && acked > 0) << "the writer wrote nothing in round " << rounds;
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer ended by itself, status " << status;

        auto preferences = SqlitePreferences::Open(dataDir);
        ASSERT_EQ(preferences->MovedAside(), std::nullopt) << "round " << rounds;
        // The batch of the last acknowledged iteration, or of the one in flight, whole.
        const std::optional<std::string> credential = preferences->Get("credential");
        EXPECT_EQ(credential, preferences->Get("user")) << "round " << rounds;
        EXPECT_TRUE(credential == Tag(rounds, acked) || credential == Tag(rounds, acked + 1))
            << "round " << rounds << ": acknowledged " << acked << ", found "
            << credential.value_or("nothing");
        // Each single key holds its last acknowledged write of this round, or the one in flight.
        for (std::int32_t n = std::max(1, acked - kSingleKeys + 1); n <= acked; ++n) {
            const std::optional<std::string> found =
                preferences->Get("single" + std::to_string(n % kSingleKeys));
            const bool overwrittenInFlight = n + kSingleKeys == acked + 1;
            EXPECT_TRUE(found == Tag(rounds, n) ||
                        (overwrittenInFlight && found == Tag(rounds, acked + 1)))
                << "round " << rounds << ": acknowledged " << acked << ", key of " << n << " holds "
                << found.value_or("nothing");
        }
        preferences.reset();
        ASSERT_EQ(IntegrityOf(dataDir / "preferences.sqlite3"), "ok") << "round " << rounds;
    }
    // The figure of kills survived in docs/testing.md comes from this line.
    std::printf("%d writers killed at random moments, each one's writes intact\n", rounds);
}

// Until the outermost batch ends, another reader of the file sees none of it.
TEST(KilledWriterTest, ABatchIsSeenByOthersOnlyWhenTheOutermostOneEnds) {
    testing_support::ScratchDirectory scratch;
    auto writer = SqlitePreferences::Open(scratch.Path());
    auto reader = SqlitePreferences::Open(scratch.Path());
    writer->BeginBatch();
    writer->Set("credential", "new");
    writer->BeginBatch();
    writer->Set("user", "new");
    writer->EndBatch();
    EXPECT_EQ(writer->Get("user"), "new");
    EXPECT_EQ(reader->Get("credential"), std::nullopt);
    EXPECT_EQ(reader->Get("user"), std::nullopt);
    writer->EndBatch();
    EXPECT_EQ(reader->Get("credential"), "new");
    EXPECT_EQ(reader->Get("user"), "new");
    EXPECT_THROW(writer->EndBatch(), std::logic_error);
}

}  // namespace
}  // namespace zephyl::prefs
