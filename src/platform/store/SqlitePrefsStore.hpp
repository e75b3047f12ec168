#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <variant>

#include "platform/core/Log.hpp"
#include "platform/store/PrefsStore.hpp"

struct sqlite3;
struct sqlite3_stmt;

// The installation's store: one SQLite file in the folder given (the app passes the
// platform's per-user preferences folder, or --data-dir). Write-ahead log with full
// synchronous commits and one transaction per write, so a crash or power cut never
// leaves a half-written value.
//
// The game frame never waits on the disk. The file is read once when the store opens;
// from then on the values in memory are the truth for the run, and every write goes
// to them at once and onto a queue that the store's own thread commits, in order, one
// durable transaction each. A database locked by another program (or a full disk)
// holds the queue with one log message and is retried until it can be written; the
// destructor waits at most ExitFlushTimeout for the queue to drain.
//
// A file that is not a usable prefs database (garbage, truncated, another schema) is
// renamed, with its write-ahead log, to <file>.corrupt-<n>, kept for inspection, with
// a warning naming the file and the problem, and a fresh database is started in its
// place. A file that can be read but not written (a read-only folder or disk) is read,
// and the run's changes are kept in memory, with one warning. When no file can be used
// at all, the values live in memory for this run and an error says so. Nothing here
// throws or crashes the game.
//
// The browser build has no threads: there each write is committed at once on the
// caller's thread (the browser's file system is memory, copied to IndexedDB after each
// write), and a write that cannot be committed stays queued for the next one.
class SqlitePrefsStore : public PrefsStore {
public:
    static constexpr const char* DefaultFileName = "prefs.db";
    static constexpr std::chrono::seconds ExitFlushTimeout{3};

    explicit SqlitePrefsStore(const std::filesystem::path& folder, const std::string& fileName = DefaultFileName);
    ~SqlitePrefsStore() override;
    SqlitePrefsStore(const SqlitePrefsStore&) = delete;
    SqlitePrefsStore& operator=(const SqlitePrefsStore&) = delete;

    const std::filesystem::path& Path() const { return path; }
    // Called after every write committed to the file, on the thread that commits it
    // (the store's writer; the caller's in the browser), under the queue's lock: it must
    // not call the store. Set it before the first write.
    void SetOnWritten(std::function<void()> listener) { onWritten = std::move(listener); }
    // False when the file could not be used and values are kept in memory this run.
    bool IsPersistent() const { return persistent; }
    // The file was read but cannot be written: changes last for this run only.
    bool IsReadOnly() const { return readOnly; }
    // Waits until every write made so far is committed, at most `timeout`; true when
    // nothing is left to write.
    bool Flush(std::chrono::milliseconds timeout);
    std::size_t PendingWrites();

protected:
    int ReadInt(const std::string& key, int defaultValue) override;
    void WriteInt(const std::string& key, int value) override;
    std::string ReadString(const std::string& key) override;
    void WriteString(const std::string& key, const std::string& value) override;
    bool Contains(const std::string& key) override;
    void Remove(const std::string& key) override;

private:
    struct Connection;
    struct OpenFailure;
    // A stored value the game cannot read as either kind (a real number, an integer
    // beyond 32 bits...): kept so a read warns instead of silently giving the default.
    struct Foreign {
        std::string kind;              // "a real number", "an integer"...
        std::optional<long long> big;  // an integer outside the 32-bit range
    };
    using Stored = std::variant<int, std::string, Foreign>;
    using Value = std::variant<int, std::string>;
    struct PendingWrite {
        std::string key;
        std::optional<Value> value;  // none: delete the key
    };
    enum class Outcome { Committed, Retry, GiveUp };

    void OpenOrRecover();
    bool OpenReadOnly(const std::string& problem);
    std::unique_ptr<Connection> TryOpen(const std::string& target, int flags, OpenFailure& failure) const;
    // Renames the damaged file and its log files aside; returns the new name, or an
    // empty path when the rename failed.
    std::filesystem::path MoveAside();
    void LoadValues();

    void Enqueue(PendingWrite write);
    void WriterLoop();
    // The browser's writer: commits the queue on the caller's thread until it is empty
    // or a write must wait.
    void CommitQueued();
    // Takes the committed front write off the queue and tells the listener (under the
    // queue's lock).
    void PopCommitted();
    Outcome Commit(const PendingWrite& write);
    Outcome Recover(const std::string& problem);
    bool WriteEverything();
    // Logs on the thread that made the store; from the writer thread the message is
    // handed to the main thread.
    void Say(LogLevel level, const std::string& message) const;

    std::filesystem::path path;
    std::unique_ptr<Connection> connection;
    bool persistent = false;
    bool readOnly = false;
    std::map<std::string, Stored, std::less<>> values;

    // The writer thread's side: what the file holds once the queue is written.
    std::map<std::string, Value, std::less<>> written;
    bool reportedTrouble = false;

    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable drained;
    std::deque<PendingWrite> queue;  // the front is being written until it is popped
    bool stopping = false;
    bool abandon = false;
    bool givenUp = false;  // the file was lost while writing: memory only from then on
    std::thread::id owner;
    std::thread writer;
    bool writesInline = false;
    std::function<void()> onWritten;
};
