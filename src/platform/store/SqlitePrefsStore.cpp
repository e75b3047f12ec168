#include "platform/store/SqlitePrefsStore.hpp"

#include <functional>
#include <limits>
#include <system_error>

#include <sqlite3.h>

#include "platform/core/Log.hpp"

namespace {

struct DatabaseCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using DatabaseHandle = std::unique_ptr<sqlite3, DatabaseCloser>;
using StatementHandle = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

constexpr int BusyTimeoutMs = 2000;

#ifdef __EMSCRIPTEN__
// The browser copies the folder's files to IndexedDB between frames, as they are then.
// A rollback journal lives only inside a write, so every copy holds a whole database;
// a write-ahead log and its index would come and go under the copy.
constexpr const char* JournalMode = "PRAGMA journal_mode=DELETE";
#else
constexpr const char* JournalMode = "PRAGMA journal_mode=WAL";
#endif

// Codes that say the file itself is not a usable database, as opposed to one we
// merely cannot reach right now (permissions, locks, a full disk).
bool IsDamage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT;
}

const char* KindName(int columnType) {
    switch (columnType) {
    case SQLITE_INTEGER: return "an integer";
    case SQLITE_TEXT: return "a string";
    case SQLITE_FLOAT: return "a real number";
    case SQLITE_BLOB: return "binary data";
    default: return "null";
    }
}

void BindText(sqlite3_stmt* statement, int index, const std::string& text) {
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// One step of a prepared statement with the key bound as ?1, then a reset so the
// statement is reused. The row, if any, is read before the reset.
int RunStep(sqlite3_stmt* statement, const std::string& key, const std::function<void(sqlite3_stmt*)>& bindRest,
            const std::function<void(sqlite3_stmt*)>& onRow) {
    BindText(statement, 1, key);
    if (bindRest) bindRest(statement);
    const int code = sqlite3_step(statement);
    if (code == SQLITE_ROW && onRow) onRow(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return code;
}


} // namespace

struct SqlitePrefsStore::Connection {
    DatabaseHandle db;
    StatementHandle select;
    StatementHandle upsert;
    StatementHandle remove;

    sqlite3_stmt* Statement(Write which) const { return which == Write::Upsert ? upsert.get() : remove.get(); }
};

struct SqlitePrefsStore::OpenFailure {
    bool damaged = false;
    std::string problem;
};

SqlitePrefsStore::SqlitePrefsStore(const std::filesystem::path& folder, const std::string& fileName)
    : path(folder / fileName) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        Log::Error("prefs store folder '" + folder.string() + "' cannot be created: " + error.message());
    }
    OpenOrRecover();
}

SqlitePrefsStore::~SqlitePrefsStore() = default;

void SqlitePrefsStore::OpenOrRecover() {
    connection.reset();
    persistent = false;
    OpenFailure failure;
    connection = TryOpen(path.string(), failure);
    if (!connection && failure.damaged) {
        const auto aside = MoveAside();
        if (!aside.empty()) {
            Log::Warning("prefs store '" + path.string() + "' is damaged (" + failure.problem + "); moved it to '" +
                         aside.string() + "' and started a fresh one");
            connection = TryOpen(path.string(), failure);
        }
    }
    if (connection) {
        persistent = true;
        return;
    }
    Log::Error("prefs store '" + path.string() + "' cannot be used (" + failure.problem +
               "); settings are kept in memory for this run only");
    OpenInMemory();
}

void SqlitePrefsStore::OpenInMemory() {
    OpenFailure failure;
    connection = TryOpen(":memory:", failure);
    if (!connection) {
        Log::Error("prefs store: even an in-memory database failed (" + failure.problem + "); nothing is stored");
    }
}

std::unique_ptr<SqlitePrefsStore::Connection> SqlitePrefsStore::TryOpen(const std::string& target,
                                                                      OpenFailure& failure) const {
    auto result = std::make_unique<Connection>();
    sqlite3* raw = nullptr;
    const int openCode = sqlite3_open_v2(target.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    result->db.reset(raw);
    auto fail = [&](int code, const std::string& during) -> std::unique_ptr<Connection> {
        failure.damaged = IsDamage(code);
        failure.problem = during + ": " + (raw ? sqlite3_errmsg(raw) : sqlite3_errstr(code));
        return nullptr;
    };
    if (openCode != SQLITE_OK) return fail(openCode, "open");
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, BusyTimeoutMs);

    // A truncated or overwritten file can pass the header check and fail only on the
    // pages it lost: check every page now, while moving the file aside is still safe.
    std::string verdict;
    auto collect = [](void* out, int, char** values, char**) {
        auto& text = *static_cast<std::string*>(out);
        if (!text.empty()) text += "; ";
        text += values[0] ? values[0] : "";
        return 0;
    };
    const int checkCode = sqlite3_exec(raw, "PRAGMA quick_check", collect, &verdict, nullptr);
    if (checkCode != SQLITE_OK) return fail(checkCode, "integrity check");
    if (verdict != "ok") {
        failure.damaged = true;
        failure.problem = "integrity check: " + verdict;
        return nullptr;
    }

    const int createCode = sqlite3_exec(
        raw, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID", nullptr,
        nullptr, nullptr);
    if (createCode != SQLITE_OK) return fail(createCode, "create table");

    auto prepare = [&](const char* sql, StatementHandle& out) {
        sqlite3_stmt* statement = nullptr;
        const int code = sqlite3_prepare_v3(raw, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
        out.reset(statement);
        return code;
    };
    const struct {
        const char* sql;
        StatementHandle Connection::*slot;
    } statements[] = {
        {"SELECT value FROM prefs WHERE key = ?1", &Connection::select},
        {"INSERT INTO prefs (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value",
         &Connection::upsert},
        {"DELETE FROM prefs WHERE key = ?1", &Connection::remove},
    };
    for (const auto& s : statements) {
        const int code = prepare(s.sql, (*result).*(s.slot));
        if (code != SQLITE_OK) {
            // The file opened but its table is not ours: another schema counts as damage.
            fail(code, "prepare");
            failure.damaged = true;
            return nullptr;
        }
    }
    // Only now that the file is known to be ours: switching the journal mode rewrites
    // its header, and a file that gets moved aside should keep the bytes it had.
    for (const char* pragma : {JournalMode, "PRAGMA synchronous=FULL"}) {
        const int code = sqlite3_exec(raw, pragma, nullptr, nullptr, nullptr);
        if (code != SQLITE_OK) return fail(code, pragma);
    }
    return result;
}

std::filesystem::path SqlitePrefsStore::MoveAside() const {
    std::error_code error;
    std::filesystem::path aside;
    for (int n = 1;; ++n) {
        aside = path;
        aside += ".corrupt-" + std::to_string(n);
        if (!std::filesystem::exists(aside, error)) break;
    }
    std::filesystem::rename(path, aside, error);
    if (error) {
        Log::Error("prefs store '" + path.string() + "' cannot be moved aside to '" + aside.string() +
                   "': " + error.message());
        return {};
    }
    // The log files belong to the damaged database: replayed onto a fresh file they
    // would bring the damage back. They follow it under its new name.
    for (const char* suffix : {"-wal", "-shm"}) {
        auto from = path;
        from += suffix;
        auto to = aside;
        to += suffix;
        if (std::filesystem::exists(from, error)) std::filesystem::rename(from, to, error);
        if (error) std::filesystem::remove(from, error);
    }
    return aside;
}

bool SqlitePrefsStore::HandleFailure(int code, const std::string& what) {
    Log::Error("prefs store '" + path.string() + "': " + what + " failed: " + sqlite3_errstr(code));
    if (!IsDamage(code) || !persistent) return false;
    OpenOrRecover();
    return connection != nullptr;
}

bool SqlitePrefsStore::Query(const std::string& key, const RowReader& onRow) {
    for (int attempt = 0; attempt < 2 && connection; ++attempt) {
        const int code = RunStep(connection->select.get(), key, nullptr, onRow);
        if (code == SQLITE_ROW) return true;
        if (code == SQLITE_DONE) return false;
        if (!HandleFailure(code, "reading key '" + key + "'")) return false;
    }
    return false;
}

void SqlitePrefsStore::Execute(Write which, const std::string& key, const Binder& bindRest, const std::string& what) {
    for (int attempt = 0; attempt < 2 && connection; ++attempt) {
        const int code = RunStep(connection->Statement(which), key, bindRest, nullptr);
        if (code == SQLITE_DONE) {
            if (persistent && onWritten) onWritten();
            return;
        }
        if (!HandleFailure(code, what + " key '" + key + "'")) return;
    }
}

int SqlitePrefsStore::ReadInt(const std::string& key, int defaultValue) {
    int result = defaultValue;
    Query(key, [&](sqlite3_stmt* statement) {
        const int type = sqlite3_column_type(statement, 0);
        if (type != SQLITE_INTEGER) {
            WarnWrongKind(path.string(), key, "an integer", KindName(type));
            return;
        }
        const sqlite3_int64 value = sqlite3_column_int64(statement, 0);
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
            Log::Warning("prefs store '" + path.string() + "': key '" + key + "' holds " + std::to_string(value) +
                         ", outside the 32-bit range; reading the default");
            return;
        }
        result = static_cast<int>(value);
    });
    return result;
}

std::string SqlitePrefsStore::ReadString(const std::string& key) {
    std::string result;
    Query(key, [&](sqlite3_stmt* statement) {
        const int type = sqlite3_column_type(statement, 0);
        if (type != SQLITE_TEXT) {
            WarnWrongKind(path.string(), key, "a string", KindName(type));
            return;
        }
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        result.assign(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, 0)));
    });
    return result;
}

void SqlitePrefsStore::WriteInt(const std::string& key, int value) {
    Execute(
        Write::Upsert, key, [value](sqlite3_stmt* statement) { sqlite3_bind_int(statement, 2, value); }, "writing");
}

void SqlitePrefsStore::WriteString(const std::string& key, const std::string& value) {
    Execute(
        Write::Upsert, key, [&value](sqlite3_stmt* statement) { BindText(statement, 2, value); }, "writing");
}

bool SqlitePrefsStore::Contains(const std::string& key) {
    return Query(key, [](sqlite3_stmt*) {});
}

void SqlitePrefsStore::Remove(const std::string& key) { Execute(Write::Delete, key, nullptr, "deleting"); }
