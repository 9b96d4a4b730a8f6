#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/prefs/Preferences.h"

struct sqlite3;
struct sqlite3_stmt;

namespace zephyl::prefs {

// Preferences in `dataDir/preferences.sqlite3`, private to the user (directory
// 0700 when created here, files 0600). Every Set outside a batch, and every
// outermost EndBatch, is committed and synced before it returns, so a value
// survives the process being killed right after. Failures throw PreferencesError.
//
// A file that is not a database, that fails SQLite's quick check, or that holds
// tables other than ours, is moved aside (see SetAsideDatabase) and a fresh one
// takes its place, so a damaged or foreign store costs the stored values but
// never the start; MovedAside says so. A symbolic link in the place of the file
// or of its -wal or -shm companion is refused.
class SqlitePreferences final : public Preferences {
public:
    static std::unique_ptr<SqlitePreferences> Open(const std::filesystem::path& dataDir);

    std::optional<std::string> Get(std::string_view key) const override;
    void Set(std::string_view key, std::string_view value) override;
    void BeginBatch() override;
    void EndBatch() override;

    // When this open found the file damaged or foreign: one line naming it, the
    // problem and where it now is.
    const std::optional<std::string>& MovedAside() const { return movedAside_; }

private:
    struct DatabaseCloser {
        void operator()(sqlite3* database) const;
    };
    struct StatementFinalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Database = std::unique_ptr<sqlite3, DatabaseCloser>;
    using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

    SqlitePreferences(std::filesystem::path file, Database database);

    [[noreturn]] void Fail(const char* action) const;

    std::filesystem::path file_;
    std::optional<std::string> movedAside_;
    int batchDepth_ = 0;
    // Declared before the statements so that they are finalized before it closes.
    Database database_;
    Statement select_;
    Statement upsert_;
};

}  // namespace zephyl::prefs
