#include "platform/prefs/SqlitePreferences.h"

#include <sqlite3.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "platform/prefs/PrivateFiles.h"
#include "platform/prefs/SetAside.h"

namespace zephyl::prefs {
namespace {

constexpr const char* kFileName = "preferences.sqlite3";

// FULL rather than NORMAL: in WAL mode NORMAL keeps commits across a killed
// process but may lose the last ones on power loss.
constexpr const char* kSetup =
    "PRAGMA journal_mode = WAL;"
    "PRAGMA synchronous = FULL;"
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value TEXT NOT NULL);";
// A new store (an empty file) is set up without waiting for the disk, which spares a first start
// the syncs of the switch to WAL and of the table's creation (milliseconds each, far more on a
// busy disk): it holds nothing yet, and one left torn by a power loss is found damaged and set
// aside at the next start. Every write of a value syncs as kSetup says.
constexpr const char* kNewStoreSetup =
    "PRAGMA synchronous = OFF;"
    "PRAGMA journal_mode = WAL;"
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value TEXT NOT NULL);"
    "PRAGMA synchronous = FULL;";
constexpr const char* kSelect = "SELECT value FROM prefs WHERE key = ?1";
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
    "ON CONFLICT(key) DO UPDATE SET value = excluded.value";

[[noreturn]] void ThrowError(const char* action, const std::filesystem::path& file,
                             const char* message) {
    throw PreferencesError(std::string("preferences: cannot ") + action + " " + file.string() +
                           ": " + message);
}

// Resets the statement and drops its bindings when a call is done with it, so
// that no read transaction stays open and no bound text is referenced later.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
    ~StatementUse() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* statement_;
};

bool BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // A null pointer would bind SQL NULL, and an empty string_view may have one.
    const char* data = text.empty() ? "" : text.data();
    return sqlite3_bind_text64(statement, index, data, text.size(), SQLITE_STATIC, SQLITE_UTF8) ==
           SQLITE_OK;
}

bool IsDamage(int result) {
    const int primary = result & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

using ReadOnlyDatabase = std::unique_ptr<sqlite3, int (*)(sqlite3*)>;
using Query = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;

Query Prepare(sqlite3* database, const char* sql, int& result) {
    sqlite3_stmt* prepared = nullptr;
    result = sqlite3_prepare_v2(database, sql, -1, &prepared, nullptr);
    return Query(prepared, sqlite3_finalize);
}

std::string_view ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string_view(text) : std::string_view();
}

// Whether the schema is nothing (a file made empty before its first open) or our one table,
// with its columns as kSetup makes them. The schema read is the one the quick check passed.
bool HoldsOnlyOurTable(sqlite3* database) {
    int result = SQLITE_OK;
    const Query objects = Prepare(database,
                                  "SELECT type, name FROM sqlite_schema "
                                  "WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\'",
                                  result);
    bool hasPrefs = false;
    while (result == SQLITE_OK && sqlite3_step(objects.get()) == SQLITE_ROW) {
        if (ColumnText(objects.get(), 0) != "table" || ColumnText(objects.get(), 1) != "prefs")
            return false;
        hasPrefs = true;
    }
    if (!hasPrefs) return true;
    const Query columns = Prepare(database,
                                  "SELECT name, type, \"notnull\", pk "
                                  "FROM pragma_table_info('prefs') ORDER BY cid",
                                  result);
    struct Column {
        std::string_view name, type;
        int notNull, primaryKey;
    };
    constexpr Column kOurs[] = {{"key", "TEXT", 0, 1}, {"value", "TEXT", 1, 0}};
    std::size_t n = 0;
    while (result == SQLITE_OK && sqlite3_step(columns.get()) == SQLITE_ROW) {
        if (n == std::size(kOurs)) return false;
        const Column& ours = kOurs[n++];
        if (ColumnText(columns.get(), 0) != ours.name ||
            ColumnText(columns.get(), 1) != ours.type ||
            sqlite3_column_int(columns.get(), 2) != ours.notNull ||
            sqlite3_column_int(columns.get(), 3) != ours.primaryKey)
            return false;
    }
    return n == std::size(kOurs);
}

// Why a file cannot serve as our store, and the label of the name it is moved aside under.
struct Unusable {
    std::string problem;
    const char* label;
};

// What makes the database `file` unusable: not a database or damage the quick check finds
// ("damaged"), or the tables of another program ("foreign"). Nothing when it reads well as ours,
// or cannot be opened at all (which the opening for use then reports). A file that is not a
// database fails at its first read, which this is. The connection is read-only: closing a writer
// would checkpoint into the file and delete its journal, which are to be kept as they are.
std::optional<Unusable> UnusableStore(const std::filesystem::path& file) {
    sqlite3* opened = nullptr;
    const int openResult = sqlite3_open_v2(file.c_str(), &opened, SQLITE_OPEN_READONLY, nullptr);
    const ReadOnlyDatabase database(opened, sqlite3_close_v2);
    if (openResult != SQLITE_OK) {
        return std::nullopt;
    }
    int result = SQLITE_OK;
    const Query check = Prepare(database.get(), "PRAGMA quick_check", result);
    if (result == SQLITE_OK) {
        result = sqlite3_step(check.get());
        if (result == SQLITE_ROW && ColumnText(check.get(), 0) != "ok") {
            return Unusable{"fails the quick check", "damaged"};
        }
    }
    if (IsDamage(result)) {
        return Unusable{sqlite3_errmsg(database.get()), "damaged"};
    }
    if (result == SQLITE_ROW && !HoldsOnlyOurTable(database.get())) {
        return Unusable{"holds the tables of another program", "foreign"};
    }
    return std::nullopt;
}

}  // namespace

void SqlitePreferences::DatabaseCloser::operator()(sqlite3* database) const {
    sqlite3_close_v2(database);
}

void SqlitePreferences::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

std::unique_ptr<SqlitePreferences> SqlitePreferences::Open(const std::filesystem::path& dataDir) {
    std::filesystem::path file = dataDir / kFileName;
    CreatePrivateDirectory(dataDir);

    // SQLite follows a link in the database's place (and fails on one in a
    // companion's with no reason given). SQLITE_OPEN_NOFOLLOW would also refuse
    // a data folder reached through a link, as a home folder may be.
    for (const char* companion : {"-wal", "-shm"}) {
        RefuseSymbolicLink(file.string() + companion);
    }
    // SQLite would create the file 0644 minus the umask; creating it 0600 first
    // also makes the -wal and -shm files 0600, as SQLite gives them the mode of
    // the database file.
    CreatePrivateFile(file);
    std::optional<std::string> movedAside;
    if (std::optional<Unusable> unusable = UnusableStore(file)) {
        const std::filesystem::path aside = SetAsideDatabase(file, unusable->label);
        movedAside = "preferences: " + file.string() + " " + unusable->problem +
                     "; moved aside to " + aside.string() + ", starting with no stored values";
        CreatePrivateFile(file);
    }

    std::error_code sizeUnknown;
    const bool newStore = std::filesystem::file_size(file, sizeUnknown) == 0 && !sizeUnknown;
    sqlite3* opened = nullptr;
    int result = sqlite3_open_v2(file.c_str(), &opened, SQLITE_OPEN_READWRITE, nullptr);
    Database database(opened);
    if (result != SQLITE_OK) {
        ThrowError("open", file,
                   database ? sqlite3_errmsg(database.get()) : sqlite3_errstr(result));
    }
    if (sqlite3_exec(database.get(), newStore ? kNewStoreSetup : kSetup, nullptr, nullptr,
                     nullptr) != SQLITE_OK) {
        ThrowError("open", file, sqlite3_errmsg(database.get()));
    }
    auto preferences = std::unique_ptr<SqlitePreferences>(
        new SqlitePreferences(std::move(file), std::move(database)));
    preferences->movedAside_ = std::move(movedAside);
    return preferences;
}

SqlitePreferences::SqlitePreferences(std::filesystem::path file, Database database)
    : file_(std::move(file)), database_(std::move(database)) {
    for (auto [sql, statement] : {std::pair{kSelect, &select_}, std::pair{kUpsert, &upsert_}}) {
        sqlite3_stmt* prepared = nullptr;
        int result = sqlite3_prepare_v3(database_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT,
                                        &prepared, nullptr);
        statement->reset(prepared);
        if (result != SQLITE_OK) {
            Fail("open");
        }
    }
}

std::optional<std::string> SqlitePreferences::Get(std::string_view key) const {
    sqlite3_stmt* statement = select_.get();
    StatementUse use(statement);
    if (!BindText(statement, 1, key)) {
        Fail("read");
    }
    switch (sqlite3_step(statement)) {
        case SQLITE_ROW: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            int size = sqlite3_column_bytes(statement, 0);
            return text ? std::string(text, static_cast<size_t>(size)) : std::string();
        }
        case SQLITE_DONE:
            return std::nullopt;
        default:
            Fail("read");
    }
}

void SqlitePreferences::Set(std::string_view key, std::string_view value) {
    sqlite3_stmt* statement = upsert_.get();
    StatementUse use(statement);
    // Outside a batch the upsert commits (and syncs) within the step.
    if (!BindText(statement, 1, key) || !BindText(statement, 2, value) ||
        sqlite3_step(statement) != SQLITE_DONE) {
        Fail("write");
    }
}

void SqlitePreferences::BeginBatch() {
    // IMMEDIATE takes the write lock now, so that no write of the batch can be
    // refused for a lock half-way through it.
    if (batchDepth_ == 0 &&
        sqlite3_exec(database_.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        Fail("write");
    }
    ++batchDepth_;
}

void SqlitePreferences::EndBatch() {
    if (batchDepth_ == 0) {
        throw std::logic_error("preferences: EndBatch without BeginBatch");
    }
    if (--batchDepth_ > 0) {
        return;
    }
    if (sqlite3_exec(database_.get(), "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        const std::string message = sqlite3_errmsg(database_.get());
        // A failed COMMIT may leave the transaction open; the batch is lost
        // either way, and later writes must not join it.
        if (!sqlite3_get_autocommit(database_.get())) {
            sqlite3_exec(database_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        }
        ThrowError("write", file_, message.c_str());
    }
}

void SqlitePreferences::Fail(const char* action) const {
    ThrowError(action, file_, sqlite3_errmsg(database_.get()));
}

}  // namespace zephyl::prefs
