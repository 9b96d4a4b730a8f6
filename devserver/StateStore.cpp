/*
 * Keeps the server's users, devices, credentials, SMS codes, profile changes and orders in one
 * SQLite database. Open prepares the file and schema, after which the methods run short prepared
 * statements over a single shared connection. They hold mutex_ while they do so, and the helpers
 * CreateUser and LinkDevice rely on their caller holding it. Changes that must succeed together
 * run in a transaction that is rolled back on an exception. SQLite errors are turned into
 * exceptions by Fail.
 */
#include "StateStore.h"

#include <sqlite3.h>

#include <stdexcept>
#include <utility>

#include "PrivateFile.h"

namespace zephyl::devserver {
namespace {

// Runs at every opening, so each table is created only if it is absent. The foreign_keys setting
// belongs to the connection and not to the file, so it has to be repeated each time; without it
// the REFERENCES clauses would not be enforced.
constexpr const char* kSchema =
    "PRAGMA journal_mode = WAL;"
    "PRAGMA foreign_keys = ON;"
    "CREATE TABLE IF NOT EXISTS users("
    "  id INTEGER PRIMARY KEY,"
    "  phone_number TEXT UNIQUE,"
    "  myself TEXT, honey TEXT, intimacy TEXT,"
    "  expire_time INTEGER, agreement_info TEXT);"
    "CREATE TABLE IF NOT EXISTS devices("
    "  device_id TEXT PRIMARY KEY,"
    "  user_id INTEGER NOT NULL REFERENCES users(id));"
    "CREATE TABLE IF NOT EXISTS credentials("
    "  digest TEXT PRIMARY KEY,"
    "  user_id INTEGER NOT NULL REFERENCES users(id));"
    "CREATE TABLE IF NOT EXISTS sms_codes("
    "  phone_number TEXT PRIMARY KEY,"
    "  code TEXT NOT NULL,"
    "  expires_at INTEGER NOT NULL,"
    "  used INTEGER NOT NULL DEFAULT 0);"
    "CREATE TABLE IF NOT EXISTS profile_updates("
    "  id INTEGER PRIMARY KEY,"
    "  user_id INTEGER NOT NULL REFERENCES users(id),"
    "  body TEXT NOT NULL,"
    "  with_aes INTEGER NOT NULL);"
    // Beside users rather than in it, so that a data folder made before nicknames keeps working.
    "CREATE TABLE IF NOT EXISTS nicknames("
    "  user_id INTEGER PRIMARY KEY REFERENCES users(id),"
    "  nickname TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS orders("
    "  out_trade_no TEXT PRIMARY KEY,"
    "  user_id INTEGER NOT NULL REFERENCES users(id),"
    "  product_id TEXT NOT NULL,"
    "  merchant_type INTEGER NOT NULL,"
    "  paid_at INTEGER);";

// Account numbers start high enough to look like the production server's.
constexpr std::int64_t kFirstAccountNumber = 10000000;

}  // namespace

// One prepared statement, finalised when it goes. Texts are bound by copy, so callers may pass
// temporaries.
class StateStore::Statement {
public:
    // If preparing fails, SQLite leaves the handle null and the constructor throws, so the
    // destructor does not run and there is nothing to finalise.
    Statement(StateStore& store, const char* sql) : store_(store) {
        if (sqlite3_prepare_v2(store.database_, sql, -1, &statement_, nullptr) != SQLITE_OK)
            store.Fail();
    }
    ~Statement() { sqlite3_finalize(statement_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Parameter indexes start at 1, while the column indexes of Text and Number start at 0. An
    // empty string is bound as empty text, not as NULL.
    Statement& Bind(int index, const std::string& text) {
        Check(sqlite3_bind_text(statement_, index, text.c_str(), static_cast<int>(text.size()),
                                SQLITE_TRANSIENT));
        return *this;
    }
    Statement& Bind(int index, std::int64_t number) {
        Check(sqlite3_bind_int64(statement_, index, number));
        return *this;
    }
    // An absent text becomes NULL, which the coalesce() calls in the SQL below read as "keep the
    // stored value".
    Statement& Bind(int index, const std::optional<std::string>& text) {
        if (text) return Bind(index, *text);
        Check(sqlite3_bind_null(statement_, index));
        return *this;
    }

    // True while there is a row to read.
    bool Step() {
        // A statement that returns no rows does all its work in the first call and yields false,
        // so writers ignore the result. Constraint violations show up here and throw.
        const int result = sqlite3_step(statement_);
        if (result == SQLITE_ROW) return true;
        if (result != SQLITE_DONE) store_.Fail();
        return false;
    }

    // NULL gives nullopt, while empty text gives an empty string. The length is asked for after
    // the text, since fetching the text may convert the value and change its byte count.
    std::optional<std::string> Text(int column) const {
        const unsigned char* text = sqlite3_column_text(statement_, column);
        if (text == nullptr) return std::nullopt;
        return std::string(reinterpret_cast<const char*>(text),
                           static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)));
    }
    std::optional<std::int64_t> Number(int column) const {
        // SQLite reads NULL as the integer 0, so the type is checked first to tell an unset time
        // from a real zero.
        if (sqlite3_column_type(statement_, column) == SQLITE_NULL) return std::nullopt;
        return sqlite3_column_int64(statement_, column);
    }

private:
    void Check(int result) {
        if (result != SQLITE_OK) store_.Fail();
    }

    StateStore& store_;
    sqlite3_stmt* statement_ = nullptr;
};

std::unique_ptr<StateStore> StateStore::Open(const std::filesystem::path& dataDir) {
    CreatePrivateDirectory(dataDir);
    const std::filesystem::path file = dataDir / "state.sqlite3";
    // Made 0600 first: SQLite would otherwise follow the umask, and its -wal and -shm files take
    // the database file's mode.
    std::error_code error;
    if (!std::filesystem::exists(file, error)) WritePrivateFile(file, "");
    sqlite3* database = nullptr;
    // Without the CREATE flag SQLite will not make the file itself, so it has to exist by now; an
    // empty file counts as an empty database.
    if (sqlite3_open_v2(file.c_str(), &database, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        // A failed open usually still yields a handle, which carries the error text and must be
        // closed. The text is copied first because closing invalidates it.
        const std::string message = database ? sqlite3_errmsg(database) : "out of memory";
        sqlite3_close_v2(database);
        throw std::runtime_error("devserver: cannot open " + file.string() + ": " + message);
    }
    // The store owns the connection before the schema runs, so a failing schema closes it again.
    std::unique_ptr<StateStore> store(new StateStore(database, file));
    store->Execute(kSchema);
    return store;
}

StateStore::StateStore(sqlite3* database, std::filesystem::path file)
    : database_(database), file_(std::move(file)) {}

StateStore::~StateStore() { sqlite3_close_v2(database_); }

// Reports the connection's most recent error, so it has to be called before any other SQLite call
// on this connection replaces that.
void StateStore::Fail() {
    throw std::runtime_error("devserver: state store " + file_.string() + ": " +
                             sqlite3_errmsg(database_));
}

void StateStore::Execute(const char* sql) {
    if (sqlite3_exec(database_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) Fail();
}

// The new row has only NULLs beside its id; UNIQUE on phone_number permits this because SQLite
// treats NULLs as distinct. The id is read back from the connection, so mutex_ must be held across
// both steps or another thread's insert could slip between them.
std::int64_t StateStore::CreateUser() {
    Statement(*this, "INSERT INTO users DEFAULT VALUES").Step();
    return sqlite3_last_insert_rowid(database_);
}

// A device belongs to one user at a time: linking it again moves it to the new user. Takes no
// lock, because mutex_ is not recursive and the callers already hold it.
void StateStore::LinkDevice(const std::string& deviceId, std::int64_t userId) {
    Statement(*this,
              "INSERT INTO devices(device_id, user_id) VALUES(?1, ?2) "
              "ON CONFLICT(device_id) DO UPDATE SET user_id = excluded.user_id")
        .Bind(1, deviceId)
        .Bind(2, userId)
        .Step();
}

// Creates and links a user when the device is new, so later calls with the same id return the same
// user. KnownUserForDevice is the lookup that creates nothing.
std::int64_t StateStore::UserForDevice(const std::string& deviceId) {
    std::lock_guard lock(mutex_);
    Statement find(*this, "SELECT user_id FROM devices WHERE device_id = ?1");
    if (find.Bind(1, deviceId).Step()) return *find.Number(0);
    const std::int64_t userId = CreateUser();
    LinkDevice(deviceId, userId);
    return userId;
}

std::optional<std::int64_t> StateStore::KnownUserForDevice(const std::string& deviceId) {
    std::lock_guard lock(mutex_);
    Statement find(*this, "SELECT user_id FROM devices WHERE device_id = ?1");
    if (!find.Bind(1, deviceId).Step()) return std::nullopt;
    return find.Number(0);
}

// Picks the phone's owner if there is one, else the device's user if that one has no phone yet,
// else a new user. For example, device D belongs to user 5 without a phone: signing in with phone
// P gives P to user 5. Signing in on D with an unknown phone Q then creates user 6, since 5
// already has a number.
std::int64_t StateStore::UserForPhone(const std::string& phoneNumber, const std::string& deviceId) {
    std::lock_guard lock(mutex_);
    // Takes the write lock before the first read, so the lookups still hold when the updates are
    // made.
    Execute("BEGIN IMMEDIATE");
    try {
        std::int64_t userId = 0;
        Statement owner(*this, "SELECT id FROM users WHERE phone_number = ?1");
        if (owner.Bind(1, phoneNumber).Step()) {
            userId = *owner.Number(0);
        } else {
            Statement device(
                *this,
                "SELECT users.id FROM devices JOIN users ON users.id = devices.user_id "
                "WHERE device_id = ?1 AND users.phone_number IS NULL");
            userId = device.Bind(1, deviceId).Step() ? *device.Number(0) : CreateUser();
            Statement(*this, "UPDATE users SET phone_number = ?1 WHERE id = ?2")
                .Bind(1, phoneNumber)
                .Bind(2, userId)
                .Step();
        }
        // Runs in all three cases, so the device follows whoever signed in last, even when the
        // phone already had an owner.
        LinkDevice(deviceId, userId);
        Execute("COMMIT");
        return userId;
    } catch (...) {
        // Calls SQLite directly instead of Execute, because a failing rollback would otherwise
        // throw and replace the original exception.
        sqlite3_exec(database_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

User StateStore::LoadUser(std::int64_t userId) {
    std::lock_guard lock(mutex_);
    Statement row(*this,
                  "SELECT phone_number, myself, honey, intimacy, expire_time, agreement_info "
                  "FROM users WHERE id = ?1");
    // An unknown id is an error here, unlike the lookups that return nullopt.
    if (!row.Bind(1, userId).Step())
        throw std::runtime_error("devserver: no user " + std::to_string(userId));
    User user;
    user.id = userId;
    // The account number is derived and not stored: user 5 becomes "10000005".
    user.accountId = std::to_string(kFirstAccountNumber + userId);
    user.phoneNumber = row.Text(0);
    user.myself = row.Text(1);
    user.honey = row.Text(2);
    user.intimacy = row.Text(3);
    user.expireTime = row.Number(4);
    user.agreementInfo = row.Text(5);
    Statement nickname(*this, "SELECT nickname FROM nicknames WHERE user_id = ?1");
    if (nickname.Bind(1, userId).Step()) user.nickname = nickname.Text(0);
    return user;
}

void StateStore::SetNickname(std::int64_t userId, const std::string& nickname) {
    std::lock_guard lock(mutex_);
    Statement(*this,
              "INSERT INTO nicknames(user_id, nickname) VALUES(?1, ?2) "
              "ON CONFLICT(user_id) DO UPDATE SET nickname = excluded.nickname")
        .Bind(1, userId)
        .Bind(2, nickname)
        .Step();
}

// A plain insert: a user may hold several credentials at once, so a new sign-in leaves earlier
// ones valid, while a repeated digest violates the primary key and throws.
void StateStore::SaveCredential(const std::string& credentialDigest, std::int64_t userId) {
    std::lock_guard lock(mutex_);
    Statement(*this, "INSERT INTO credentials(digest, user_id) VALUES(?1, ?2)")
        .Bind(1, credentialDigest)
        .Bind(2, userId)
        .Step();
}

std::optional<std::int64_t> StateStore::UserForCredential(const std::string& credentialDigest) {
    std::lock_guard lock(mutex_);
    Statement find(*this, "SELECT user_id FROM credentials WHERE digest = ?1");
    if (!find.Bind(1, credentialDigest).Step()) return std::nullopt;
    return find.Number(0);
}

// There is one row per phone, so a new code replaces the previous one, which stops matching at
// once. Resetting `used` makes the row redeemable again.
void StateStore::SaveSmsCode(const std::string& phoneNumber, const std::string& code,
                             std::int64_t expiresAt) {
    std::lock_guard lock(mutex_);
    Statement(*this,
              "INSERT INTO sms_codes(phone_number, code, expires_at, used) VALUES(?1, ?2, ?3, 0) "
              "ON CONFLICT(phone_number) DO UPDATE SET code = excluded.code, "
              "expires_at = excluded.expires_at, used = 0")
        .Bind(1, phoneNumber)
        .Bind(2, code)
        .Bind(3, expiresAt)
        .Step();
}

// Redeems a code at most once. The lock spans the check and the update, so two threads of this
// store cannot both have the same code accepted.
SmsCodeCheck StateStore::UseSmsCode(const std::string& phoneNumber, const std::string& code,
                                    std::int64_t now) {
    std::lock_guard lock(mutex_);
    Statement find(*this, "SELECT code, expires_at, used FROM sms_codes WHERE phone_number = ?1");
    // The code is compared before its state, so a wrong code gives Wrong even if the stored one
    // has expired. Neither refusal changes the row.
    if (!find.Bind(1, phoneNumber).Step() || find.Text(0) != code) return SmsCodeCheck::Wrong;
    // The expiry moment itself is already too late: with expires_at 600, a code is accepted at 599
    // and refused at 600.
    if (*find.Number(2) != 0 || *find.Number(1) <= now) return SmsCodeCheck::ExpiredOrUsed;
    Statement(*this, "UPDATE sms_codes SET used = 1 WHERE phone_number = ?1")
        .Bind(1, phoneNumber)
        .Step();
    return SmsCodeCheck::Accepted;
}

// Returns the stored code whether or not it has been used or has expired.
std::optional<std::string> StateStore::LastSmsCode(const std::string& phoneNumber) {
    std::lock_guard lock(mutex_);
    Statement find(*this, "SELECT code FROM sms_codes WHERE phone_number = ?1");
    if (!find.Bind(1, phoneNumber).Step()) return std::nullopt;
    return find.Text(0);
}

// Changes the profile and logs the received body together, so neither is kept without the other.
// For an unknown user the update matches no row, then the foreign key rejects the log entry and
// the call throws.
void StateStore::UpdateProfile(std::int64_t userId, const ProfileUpdate& update) {
    std::lock_guard lock(mutex_);
    Execute("BEGIN IMMEDIATE");
    try {
        // Fields absent from the update keep their stored value. An empty string is a value and
        // overwrites; nothing here can set a field back to NULL.
        Statement(*this,
                  "UPDATE users SET myself = coalesce(?1, myself), honey = coalesce(?2, honey), "
                  "intimacy = coalesce(?3, intimacy) WHERE id = ?4")
            .Bind(1, update.myself)
            .Bind(2, update.honey)
            .Bind(3, update.intimacy)
            .Bind(4, userId)
            .Step();
        Statement(*this, "INSERT INTO profile_updates(user_id, body, with_aes) VALUES(?1, ?2, ?3)")
            .Bind(1, userId)
            .Bind(2, update.received)
            .Bind(3, std::int64_t{update.receivedWithAes})
            .Step();
        Execute("COMMIT");
    } catch (...) {
        sqlite3_exec(database_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

std::vector<LoggedUpdate> StateStore::ProfileUpdates(std::int64_t userId) {
    std::lock_guard lock(mutex_);
    // Ids grow with each insert, so the order is that of arrival, oldest first.
    Statement rows(*this,
                   "SELECT body, with_aes FROM profile_updates WHERE user_id = ?1 ORDER BY id");
    rows.Bind(1, userId);
    std::vector<LoggedUpdate> updates;
    while (rows.Step()) updates.push_back({*rows.Text(0), *rows.Number(1) != 0});
    return updates;
}

// Overwrites both values, unlike PayOrder: the expiry is set and not extended, and an absent
// agreement clears the stored one. An unknown user matches no row, which is not reported.
void StateStore::SetMembership(std::int64_t userId, std::int64_t expireTime,
                               const std::optional<std::string>& agreementInfo) {
    std::lock_guard lock(mutex_);
    Statement(*this, "UPDATE users SET expire_time = ?1, agreement_info = ?2 WHERE id = ?3")
        .Bind(1, expireTime)
        .Bind(2, agreementInfo)
        .Bind(3, userId)
        .Step();
}

namespace {

// FindOrder and LatestOrder read these columns by position, so a change of order here must be
// carried into both.
constexpr const char* kOrderColumns = "out_trade_no, user_id, product_id, merchant_type, paid_at";

}  // namespace

// A new order is stored unpaid, with paid_at NULL, whatever the argument says about payment. A
// repeated trade number or an unknown user throws.
void StateStore::SaveOrder(const Order& order) {
    std::lock_guard lock(mutex_);
    Statement(*this,
              "INSERT INTO orders(out_trade_no, user_id, product_id, merchant_type, paid_at) "
              "VALUES(?1, ?2, ?3, ?4, NULL)")
        .Bind(1, order.outTradeNo)
        .Bind(2, order.userId)
        .Bind(3, order.productId)
        .Bind(4, std::int64_t{order.merchantType})
        .Step();
}

std::optional<Order> StateStore::FindOrder(const std::string& outTradeNo) {
    std::lock_guard lock(mutex_);
    Statement row(
        *this,
        (std::string("SELECT ") + kOrderColumns + " FROM orders WHERE out_trade_no = ?1").c_str());
    if (!row.Bind(1, outTradeNo).Step()) return std::nullopt;
    // paid_at is the one column that may be NULL, so it is passed on as an optional, while the
    // others are dereferenced.
    return Order{*row.Text(0), *row.Number(1), *row.Text(2),
                 static_cast<std::int32_t>(*row.Number(3)), row.Number(4)};
}

std::optional<Order> StateStore::LatestOrder(std::int64_t userId, const std::string& productId) {
    std::lock_guard lock(mutex_);
    // The table has a text key, so SQLite keeps a hidden rowid that grows with each insert; the
    // highest is the order saved last, paid or not.
    Statement row(*this, (std::string("SELECT ") + kOrderColumns +
                          " FROM orders WHERE user_id = ?1 AND product_id = ?2"
                          " ORDER BY rowid DESC LIMIT 1")
                             .c_str());
    if (!row.Bind(1, userId).Bind(2, productId).Step()) return std::nullopt;
    return Order{*row.Text(0), *row.Number(1), *row.Text(2),
                 static_cast<std::int32_t>(*row.Number(3)), row.Number(4)};
}

// Marks the order paid and extends its user's membership in one transaction. Returns true only for
// the call that made the change, so a repeated payment notice adds no time.
bool StateStore::PayOrder(const std::string& outTradeNo, std::int64_t now, std::int64_t seconds,
                          const std::optional<std::string>& agreementInfo) {
    std::lock_guard lock(mutex_);
    Execute("BEGIN IMMEDIATE");
    try {
        // The `paid_at IS NULL` condition makes test and change one step, and RETURNING hands back
        // the user without a second query.
        Statement paid(*this,
                       "UPDATE orders SET paid_at = ?1 WHERE out_trade_no = ?2 AND paid_at IS NULL "
                       "RETURNING user_id");
        // No row means the order is unknown or already paid. Nothing was changed, so the commit
        // merely ends the transaction.
        if (!paid.Bind(1, now).Bind(2, outTradeNo).Step()) {
            Execute("COMMIT");
            return false;
        }
        const std::int64_t userId = *paid.Number(0);
        // Runs the statement to its end, because SQLite refuses to commit while a writing
        // statement is unfinished. The user id is read beforehand since this step discards the
        // row.
        paid.Step();
        // Time is added to the later of the current expiry and now, so remaining time is kept and
        // a lapsed membership restarts today. With now 400 and 300 seconds, an expiry of 1000
        // becomes 1300, while 200 or NULL becomes 700. An absent agreement leaves the stored one
        // in place.
        Statement(*this,
                  "UPDATE users SET expire_time = max(coalesce(expire_time, 0), ?1) + ?2, "
                  "agreement_info = coalesce(?3, agreement_info) WHERE id = ?4")
            .Bind(1, now)
            .Bind(2, seconds)
            .Bind(3, agreementInfo)
            .Bind(4, userId)
            .Step();
        Execute("COMMIT");
        return true;
    } catch (...) {
        sqlite3_exec(database_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

// Leaves expire_time alone, so time already granted continues to run.
void StateStore::RemoveAgreement(std::int64_t userId) {
    std::lock_guard lock(mutex_);
    Statement(*this, "UPDATE users SET agreement_info = NULL WHERE id = ?1").Bind(1, userId).Step();
}

}  // namespace zephyl::devserver
