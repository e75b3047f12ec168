/*
 * Serves prefs from a map filled once at construction and passes changes on to an SQLite file.
 * Reads look only at values; a write changes values at once and queues a PendingWrite, which
 * WriterLoop, or CommitQueued where writes run inline, commits in order. The mutex guards the
 * queue and its flags, while the connection and written belong to whichever side commits once the
 * constructor is done. A damaged file is moved aside and replaced, a locked one is retried, and
 * one that can only be read supplies values but takes no changes.
 */
#include "platform/store/SqlitePrefsStore.hpp"

#include <limits>
#include <system_error>

#include <sqlite3.h>

#include "platform/services/MainThread.hpp"

namespace {

struct DatabaseCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using DatabaseHandle = std::unique_ptr<sqlite3, DatabaseCloser>;
using StatementHandle = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// The writer thread waits this long for a lock before it gives the attempt up and
// tries again later; short, so that an exit is never held up by it for long.
constexpr int BusyTimeoutMs = 50;
// Pause between two tries of the same write. Against a lock that stays held, one round takes about
// 250 ms: 50 waiting inside SQLite, then 200 here.
constexpr auto RetryDelay = std::chrono::milliseconds(200);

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
    // Extended codes keep the primary code in the low byte: SQLITE_CORRUPT_VTAB is 267, and 267 &
    // 0xff is 11, SQLITE_CORRUPT.
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT;
}

bool IsLocked(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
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

// Parameter indexes start at 1. SQLITE_TRANSIENT makes SQLite take its own copy, so text need not
// outlive the call, and the explicit size keeps embedded zero characters.
void BindText(sqlite3_stmt* statement, int index, const std::string& text) {
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column))) : std::string();
}

} // namespace

// Members are destroyed in reverse order, so the statements are finalized before db closes; keep
// db first.
struct SqlitePrefsStore::Connection {
    DatabaseHandle db;
    StatementHandle upsert;
    StatementHandle remove;
};

// damaged picks the next step after a failed open: move the file aside, or leave it in place and
// try to read it.
struct SqlitePrefsStore::OpenFailure {
    bool damaged = false;
    int code = SQLITE_OK;
    std::string problem;
};

// The constructing thread becomes owner, the one that logs directly. The order matters: the writer
// starts last, because it uses written and the connection without a lock.
SqlitePrefsStore::SqlitePrefsStore(const std::filesystem::path& folder, const std::string& fileName)
    : path(folder / fileName), owner(std::this_thread::get_id()) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) Say(LogLevel::Error, "prefs store folder '" + folder.string() + "' cannot be created: " + error.message());
    OpenOrRecover();
    if (connection) LoadValues();
    // written mirrors what the file holds and is the source for rebuilding it. Foreign entries are
    // not copied, so a rebuilt file does not contain them.
    for (const auto& [key, stored] : values) {
        if (const int* number = std::get_if<int>(&stored)) written[key] = *number;
        if (const auto* text = std::get_if<std::string>(&stored)) written[key] = *text;
    }
    if (persistent) {
#ifdef __EMSCRIPTEN__
        writesInline = true;
#else
        writer = std::thread([this] { WriterLoop(); });
#endif
    } else {
        // Without a writable file the connection has done its work once the values are loaded;
        // with no writer and no inline mode, Enqueue drops later changes.
        connection.reset();
    }
}

// Waits at most ExitFlushTimeout for the queue to empty, then ends the writer. If time ran out,
// abandon makes WriterLoop return with writes still queued; otherwise join could wait as long as a
// lock is held.
SqlitePrefsStore::~SqlitePrefsStore() {
    if (writesInline) CommitQueued();
    if (!writer.joinable()) return;
    const bool flushed = Flush(std::chrono::duration_cast<std::chrono::milliseconds>(ExitFlushTimeout));
    std::size_t lost = 0;
    {
        std::lock_guard lock(mutex);
        stopping = true;
        abandon = !flushed;
        lost = queue.size();
    }
    wake.notify_all();
    writer.join();
    if (!flushed) {
        Log::Error("prefs store '" + path.string() + "': " + std::to_string(lost) +
                   " settings could not be written before exit; they are lost");
    }
}

// Messages from the writer thread are posted to the main thread. The lambda copies level and
// message because it may run after this call has returned.
void SqlitePrefsStore::Say(LogLevel level, const std::string& message) const {
    if (std::this_thread::get_id() == owner) {
        Log::Write(level, message);
    } else {
        MainThread::Post([level, message] { Log::Write(level, message); });
    }
}

// Tries in turn the file as it is, a fresh file after moving a damaged one aside, reading only,
// then memory alone. persistent ends true just for the first two.
void SqlitePrefsStore::OpenOrRecover() {
    connection.reset();
    persistent = false;
    OpenFailure failure;
    connection = TryOpen(path.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, failure);
    if (!connection && failure.damaged) {
        const auto aside = MoveAside();
        if (!aside.empty()) {
            Say(LogLevel::Warning, "prefs store '" + path.string() + "' is damaged (" + failure.problem +
                                       "); moved it to '" + aside.string() + "' and started a fresh one");
            connection = TryOpen(path.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, failure);
        }
    }
    if (connection) {
        persistent = true;
        return;
    }
    if (!failure.damaged && OpenReadOnly(failure.problem)) return;
    Say(LogLevel::Error, "prefs store '" + path.string() + "' cannot be used (" + failure.problem +
                             "); settings are kept in memory for this run only");
}

// persistent stays false on success, so the constructor loads the values and then closes the
// connection.
bool SqlitePrefsStore::OpenReadOnly(const std::string& problem) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return false;
    // Read-only, and then immutable: a read-only folder cannot hold the shared-memory
    // file that a write-ahead log needs, and nothing else writes to it meanwhile.
    for (const char* mode : {"?mode=ro", "?immutable=1"}) {
        OpenFailure failure;
        connection = TryOpen("file:" + path.string() + mode, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, failure);
        if (!connection) continue;
        readOnly = true;
        Say(LogLevel::Warning, "prefs store '" + path.string() + "' cannot be written (" + problem +
                                   "); the saved progress is read from it and this run's changes are kept in memory");
        return true;
    }
    return false;
}

// Returns a connection that passed every check, or null with failure filled in. The steps that
// change the file come after the page check, and the journal mode comes last.
std::unique_ptr<SqlitePrefsStore::Connection> SqlitePrefsStore::TryOpen(const std::string& target, int flags,
                                                                      OpenFailure& failure) const {
    auto result = std::make_unique<Connection>();
    sqlite3* raw = nullptr;
    const int openCode = sqlite3_open_v2(target.c_str(), &raw, flags, nullptr);
    // Owned before openCode is looked at, because SQLite usually hands back a handle even when
    // opening fails, and that handle must be closed too.
    result->db.reset(raw);
    // The message is copied here, while the handle is still open; raw is null when SQLite could
    // not allocate one, and then the generic text for the code serves.
    auto fail = [&](int code, const std::string& during) -> std::unique_ptr<Connection> {
        failure.damaged = IsDamage(code);
        failure.code = code;
        failure.problem = during + ": " + (raw ? sqlite3_errmsg(raw) : sqlite3_errstr(code));
        return nullptr;
    };
    if (openCode != SQLITE_OK) return fail(openCode, "open");
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, BusyTimeoutMs);
    // Until the file is known to be good, closing must not checkpoint or delete its
    // write-ahead log: a damaged database is moved aside with the newest commits it has.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    // A truncated or overwritten file can pass the header check and fail only on the
    // pages it lost: check every page now, while moving the file aside is still safe.
    std::string verdict;
    // A sound file gives the single row "ok"; otherwise the problems come as rows, joined as "a;
    // b". Returning 0 asks for the next row.
    auto collect = [](void* out, int, char** columns, char**) {
        auto& text = *static_cast<std::string*>(out);
        if (!text.empty()) text += "; ";
        text += columns[0] ? columns[0] : "";
        return 0;
    };
    const int checkCode = sqlite3_exec(raw, "PRAGMA quick_check", collect, &verdict, nullptr);
    if (checkCode != SQLITE_OK) return fail(checkCode, "integrity check");
    if (verdict != "ok") {
        failure.damaged = true;
        failure.problem = "integrity check: " + verdict;
        return nullptr;
    }
    const bool writable = (flags & SQLITE_OPEN_READWRITE) != 0;
    if (writable) {
        // value has no declared type, so SQLite stores it as bound: the string "12" stays text. An
        // existing prefs table is left as it is, whatever its columns, which is why the statements
        // are tested below.
        const int createCode = sqlite3_exec(
            raw, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID", nullptr,
            nullptr, nullptr);
        if (createCode != SQLITE_OK) return fail(createCode, "create table");
    }
    auto prepare = [&](const char* sql, StatementHandle& out) {
        sqlite3_stmt* statement = nullptr;
        const int code = sqlite3_prepare_v3(raw, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
        out.reset(statement);
        return code;
    };
    StatementHandle check;
    const struct {
        const char* sql;
        StatementHandle* slot;
    } statements[] = {
        {"SELECT key, value FROM prefs LIMIT 0", &check},
        {"INSERT INTO prefs (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value",
         &result->upsert},
        {"DELETE FROM prefs WHERE key = ?1", &result->remove},
    };
    for (const auto& s : statements) {
        const int code = prepare(s.sql, *s.slot);
        if (code != SQLITE_OK) {
            // The file opened but its table is not ours: another schema counts as damage.
            fail(code, "prepare");
            failure.damaged = true;
            return nullptr;
        }
        // A read-only connection needs just the SELECT; its upsert and remove stay null.
        if (!writable) break;
    }
    // Only now that the file is known to be ours: switching the journal mode rewrites
    // its header, and a file that gets moved aside should keep the bytes it had.
    if (writable) {
        for (const char* pragma : {JournalMode, "PRAGMA synchronous=FULL"}) {
            const int code = sqlite3_exec(raw, pragma, nullptr, nullptr, nullptr);
            if (code != SQLITE_OK) return fail(code, pragma);
        }
    }
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return result;
}

// Returns the new path, or an empty one when the file could not be moved. The connection must be
// closed first, as both callers see to.
std::filesystem::path SqlitePrefsStore::MoveAside() {
    std::error_code error;
    std::filesystem::path aside;
    // Takes the first free number so that earlier damaged files are kept: with .corrupt-1 present,
    // this one becomes .corrupt-2.
    for (int n = 1;; ++n) {
        aside = path;
        aside += ".corrupt-" + std::to_string(n);
        if (!std::filesystem::exists(aside, error)) break;
    }
    std::filesystem::rename(path, aside, error);
    if (error) {
        Say(LogLevel::Error, "prefs store '" + path.string() + "' cannot be moved aside to '" + aside.string() +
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
        // If the rename fails, the leftover log is deleted rather than left beside the fresh file.
        if (std::filesystem::exists(from, error)) std::filesystem::rename(from, to, error);
        if (error) std::filesystem::remove(from, error);
    }
    return aside;
}

// Runs once, before the writer starts. Entries that are neither text nor a 32-bit integer are kept
// as Foreign, so HasKey still finds them and a read can say what the key holds.
void SqlitePrefsStore::LoadValues() {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(connection->db.get(), "SELECT key, value FROM prefs", -1, &raw, nullptr) != SQLITE_OK) return;
    const StatementHandle statement(raw);
    int code = SQLITE_ROW;
    while ((code = sqlite3_step(raw)) == SQLITE_ROW) {
        const std::string key = ColumnText(raw, 0);
        const int type = sqlite3_column_type(raw, 1);
        if (type == SQLITE_TEXT) {
            values[key] = ColumnText(raw, 1);
        } else if (type != SQLITE_INTEGER) {
            values[key] = Foreign{KindName(type), std::nullopt};
        } else if (const sqlite3_int64 v = sqlite3_column_int64(raw, 1);
                   v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
            // For example 2147483648, one above the largest int: the number is kept for the
            // warning instead of being cut to 32 bits.
            values[key] = Foreign{"an integer", static_cast<long long>(v)};
        } else {
            values[key] = static_cast<int>(v);
        }
    }
    if (code != SQLITE_DONE) {
        Say(LogLevel::Error, "prefs store '" + path.string() + "': reading it failed: " + sqlite3_errstr(code));
    }
}

int SqlitePrefsStore::ReadInt(const std::string& key, int defaultValue) {
    auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    if (const int* number = std::get_if<int>(&it->second)) return *number;
    if (const auto* foreign = std::get_if<Foreign>(&it->second); foreign && foreign->big) {
        Log::Warning("prefs store '" + path.string() + "': key '" + key + "' holds " + std::to_string(*foreign->big) +
                     ", outside the 32-bit range; reading the default");
        return defaultValue;
    }
    const auto* foreign = std::get_if<Foreign>(&it->second);
    WarnWrongKind(path.string(), key, "an integer", foreign ? foreign->kind.c_str() : "a string");
    return defaultValue;
}

std::string SqlitePrefsStore::ReadString(const std::string& key) {
    auto it = values.find(key);
    if (it == values.end()) return {};
    if (const auto* text = std::get_if<std::string>(&it->second)) return *text;
    const auto* foreign = std::get_if<Foreign>(&it->second);
    WarnWrongKind(path.string(), key, "a string", foreign ? foreign->kind.c_str() : "an integer");
    return {};
}

bool SqlitePrefsStore::Contains(const std::string& key) { return values.contains(key); }

void SqlitePrefsStore::WriteInt(const std::string& key, int value) {
    values[key] = value;
    Enqueue({key, Value(value)});
}

void SqlitePrefsStore::WriteString(const std::string& key, const std::string& value) {
    values[key] = value;
    Enqueue({key, Value(value)});
}

// An empty value marks a delete. It is queued even for a key that values lacks, since a DELETE
// that matches no row still succeeds.
void SqlitePrefsStore::Remove(const std::string& key) {
    values.erase(key);
    Enqueue({key, std::nullopt});
}

// Drops the write when the store is memory-only or has given up; values already has the change.
void SqlitePrefsStore::Enqueue(PendingWrite write) {
    if (!writer.joinable() && !writesInline) return;
    {
        std::lock_guard lock(mutex);
        if (givenUp) return;
        queue.push_back(std::move(write));
    }
    if (writesInline) {
        CommitQueued();
        return;
    }
    wake.notify_one();
}

// A Retry leaves the write at the front for the next change, Flush or destruction to try again,
// and later writes stay behind it.
void SqlitePrefsStore::CommitQueued() {
    std::unique_lock lock(mutex);
    while (!queue.empty()) {
        // Copied and left in the queue while the lock is released for the slow commit. Enqueue
        // only appends, so the front is still this write when the lock is taken again.
        const PendingWrite next = queue.front();
        lock.unlock();
        const Outcome outcome = Commit(next);
        lock.lock();
        if (outcome == Outcome::Retry) return;
        if (outcome == Outcome::GiveUp) {
            givenUp = true;
            queue.clear();
            return;
        }
        PopCommitted();
    }
}

// Called with the mutex held, after a commit. onWritten therefore runs under it, on the committing
// thread, and must not call a method that locks it, such as PendingWrites.
void SqlitePrefsStore::PopCommitted() {
    queue.pop_front();
    if (queue.empty()) drained.notify_all();
    if (onWritten) onWritten();
}

// True when the queue emptied within timeout. Giving up clears the queue too, so true means
// nothing is waiting, not that every change reached the file.
bool SqlitePrefsStore::Flush(std::chrono::milliseconds timeout) {
    if (writesInline) CommitQueued();
    std::unique_lock lock(mutex);
    return drained.wait_for(lock, timeout, [&] { return queue.empty(); });
}

std::size_t SqlitePrefsStore::PendingWrites() {
    std::lock_guard lock(mutex);
    return queue.size();
}

// Releases the mutex during Commit, so callers can queue while the disk is busy. Writes go in
// queue order: a=1 then a=2 leaves 2 in the file.
void SqlitePrefsStore::WriterLoop() {
    std::unique_lock lock(mutex);
    while (true) {
        wake.wait(lock, [&] { return stopping || !queue.empty(); });
        // An empty queue here means stopping was set. With writes left, stopping alone does not
        // end the loop; abandon does.
        if (abandon || queue.empty()) return;
        const PendingWrite next = queue.front();
        lock.unlock();
        const Outcome outcome = Commit(next);
        lock.lock();
        if (outcome == Outcome::Committed) {
            PopCommitted();
            continue;
        }
        if (outcome == Outcome::GiveUp) {
            givenUp = true;
            queue.clear();
            drained.notify_all();
            return;
        }
        // The same write is tried again after a pause; an exit that gives up wakes it.
        wake.wait_for(lock, RetryDelay, [&] { return abandon; });
    }
}

// Runs without the mutex, each statement as its own transaction. On Committed the caller pops the
// write, on Retry it keeps it, and on GiveUp it clears the queue.
SqlitePrefsStore::Outcome SqlitePrefsStore::Commit(const PendingWrite& write) {
    if (!connection) return Recover("the database was closed");
    sqlite3_stmt* statement = write.value ? connection->upsert.get() : connection->remove.get();
    BindText(statement, 1, write.key);
    if (write.value) {
        if (const int* number = std::get_if<int>(&*write.value)) sqlite3_bind_int(statement, 2, *number);
        else BindText(statement, 2, std::get<std::string>(*write.value));
    }
    const int code = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (code == SQLITE_DONE) {
        // written follows only after the file has accepted the change, so it can trail values by
        // the writes still queued.
        if (write.value) written[write.key] = *write.value;
        else written.erase(write.key);
        if (reportedTrouble) {
            Say(LogLevel::Info, "prefs store '" + path.string() + "' can be written again; waiting settings are saved");
            reportedTrouble = false;
        }
        return Outcome::Committed;
    }
    if (IsDamage(code)) {
        // Entered into written although the file did not take it, so that the rebuild in Recover
        // includes this write.
        if (write.value) written[write.key] = *write.value;
        else written.erase(write.key);
        return Recover(sqlite3_errstr(code));
    }
    // One message per spell of trouble, not one for each retry; the next success clears the flag
    // and says so.
    if (!reportedTrouble) {
        Say(IsLocked(code) ? LogLevel::Warning : LogLevel::Error,
            "prefs store '" + path.string() + "' cannot be written now (" + sqlite3_errstr(code) +
                (IsLocked(code) ? ", another program holds it" : "") +
                "); the game goes on with its settings in memory and writes them when it can");
        reportedTrouble = true;
    }
    return Outcome::Retry;
}

// The old connection closes before the file moves, and a fresh one opens only if the move worked,
// or it would reopen the damaged file. Committed is returned because written already holds the
// write that hit the damage.
SqlitePrefsStore::Outcome SqlitePrefsStore::Recover(const std::string& problem) {
    // The damaged file keeps its write-ahead log as it is; the fresh one gets every value.
    if (connection) sqlite3_db_config(connection->db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    connection.reset();
    const auto aside = MoveAside();
    OpenFailure failure;
    if (!aside.empty()) connection = TryOpen(path.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, failure);
    if (!connection || !WriteEverything()) {
        Say(LogLevel::Error, "prefs store '" + path.string() + "' was damaged while writing (" + problem +
                                 ") and no fresh one can be started; settings are kept in memory for this run only");
        connection.reset();
        return Outcome::GiveUp;
    }
    Say(LogLevel::Warning, "prefs store '" + path.string() + "' was damaged while writing (" + problem +
                               "); moved it to '" + aside.string() + "' and wrote every setting to a fresh one");
    return Outcome::Committed;
}

// Uses written and not values, which belongs to the main thread and may have changes that are
// still queued; those follow through the queue. One transaction makes the copy all or nothing.
bool SqlitePrefsStore::WriteEverything() {
    sqlite3* db = connection->db.get();
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return false;
    for (const auto& [key, value] : written) {
        sqlite3_stmt* statement = connection->upsert.get();
        BindText(statement, 1, key);
        if (const int* number = std::get_if<int>(&value)) sqlite3_bind_int(statement, 2, *number);
        else BindText(statement, 2, std::get<std::string>(value));
        const int code = sqlite3_step(statement);
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        if (code != SQLITE_DONE) {
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            return false;
        }
    }
    // COMMIT can fail as well; then Recover treats the fresh file as unusable and gives up.
    return sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
}
