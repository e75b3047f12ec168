#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/store/PrefsStore.hpp"

struct sqlite3;
struct sqlite3_stmt;

// The installation's store: one SQLite file in the folder given (the app passes the
// platform's per-user preferences folder, or --data-dir). Write-ahead log with full
// synchronous commits and one transaction per write, so a crash or power cut keeps
// every write that returned and never leaves a half-written value.
//
// A file that is not a usable prefs database (garbage, truncated, another schema) is
// renamed to <file>.corrupt-<n>, kept for inspection, with a warning naming the file
// and the problem, and a fresh database is started in its place. When no file can be
// used at all (folder not writable...), the values live in memory for this run and an
// error says so. Nothing here throws or crashes the game.
class SqlitePrefsStore : public PrefsStore {
public:
    static constexpr const char* DefaultFileName = "prefs.db";

    explicit SqlitePrefsStore(const std::filesystem::path& folder, const std::string& fileName = DefaultFileName);
    ~SqlitePrefsStore() override;
    SqlitePrefsStore(const SqlitePrefsStore&) = delete;
    SqlitePrefsStore& operator=(const SqlitePrefsStore&) = delete;

    const std::filesystem::path& Path() const { return path; }
    // Called after every write that reached the file (not while the values live in
    // memory): the browser copies the folder to IndexedDB from here.
    void SetOnWritten(std::function<void()> listener) { onWritten = std::move(listener); }
    // False when the file could not be used and values are kept in memory this run.
    bool IsPersistent() const { return persistent; }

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
    using Binder = std::function<void(sqlite3_stmt*)>;
    using RowReader = std::function<void(sqlite3_stmt*)>;

    void OpenOrRecover();
    void OpenInMemory();
    std::unique_ptr<Connection> TryOpen(const std::string& target, OpenFailure& failure) const;
    // Renames the damaged file (and its log files) aside; returns the new name, or
    // an empty path when the rename failed.
    std::filesystem::path MoveAside() const;

    // Looks the key up; calls onRow with the value column when found.
    bool Query(const std::string& key, const RowReader& onRow);
    // Runs one write statement (key bound as ?1, the rest by bindRest).
    enum class Write { Upsert, Delete };
    void Execute(Write statement, const std::string& key, const Binder& bindRest, const std::string& what);
    // A failed step: logs it, and starts over on a fresh file when the database turned
    // out damaged. Returns whether the operation may be retried.
    bool HandleFailure(int code, const std::string& what);

    std::filesystem::path path;
    std::unique_ptr<Connection> connection;
    bool persistent = false;
    std::function<void()> onWritten;
};
