#include <atomic>
#include <chrono>
#include <csignal>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/core/Log.hpp"
#include "platform/services/MainThread.hpp"
#include "platform/store/SqlitePrefsStore.hpp"
#include "support/TempDir.hpp"

namespace {

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// A real database with enough rows to span many pages, so a cut loses table pages.
void FillDatabase(const std::filesystem::path& folder) {
    SqlitePrefsStore store(folder);
    for (int i = 0; i < 400; ++i) store.SetString("Key" + std::to_string(i), std::string(200, 'x'));
}

} // namespace

class SqlitePrefsStoreTest : public ::testing::Test {
protected:
    std::filesystem::path DbPath() const { return dir / SqlitePrefsStore::DefaultFileName; }
    TempDir dir;
    LogCapture log;
};

TEST_F(SqlitePrefsStoreTest, ValuesSurviveReopening) {
    {
        SqlitePrefsStore store(dir.Path());
        EXPECT_TRUE(store.IsPersistent());
        store.SetInt("CurrentLevelNumber", 7);
        store.SetString("UserId", "someone");
        store.SetInt("Gone", 1);
        store.DeleteKey("Gone");
    }
    SqlitePrefsStore reopened(dir.Path());
    EXPECT_EQ(reopened.GetInt("CurrentLevelNumber"), 7);
    EXPECT_EQ(reopened.GetString("UserId"), "someone");
    EXPECT_FALSE(reopened.HasKey("Gone"));
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(SqlitePrefsStoreTest, CreatesAMissingFolder) {
    SqlitePrefsStore store(dir / "a/b");
    store.SetInt("X", 3);
    EXPECT_TRUE(std::filesystem::exists(dir / "a/b" / SqlitePrefsStore::DefaultFileName));
}

TEST_F(SqlitePrefsStoreTest, OutOfRangeAndForeignValuesReadAsTheDefaultWithAWarning) {
    { SqlitePrefsStore store(dir.Path()); }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(DbPath().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "INSERT INTO prefs VALUES ('Big', 4294967296), ('Real', 1.5)", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    SqlitePrefsStore store(dir.Path());
    EXPECT_EQ(store.GetInt("Big", 1), 1);
    EXPECT_EQ(store.GetInt("Real", 2), 2);
    const auto warnings = log.Texts(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_TRUE(Contains(warnings[0], DbPath().string()));
    EXPECT_TRUE(Contains(warnings[0], "key 'Big' holds 4294967296, outside the 32-bit range"));
    EXPECT_TRUE(Contains(warnings[1], "key 'Real' holds a real number, not an integer"));
}

// Each way a file on disk can be unusable; the store must move it aside, keep it and
// carry on with a fresh one.
struct Damage {
    const char* name;
    std::function<void(const std::filesystem::path& folder, const std::filesystem::path& file)> apply;
    const char* problem; // part of the warning that says what was wrong
};

class DamagedDatabase : public SqlitePrefsStoreTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedDatabase, IsMovedAsideWithAWarningAndAFreshOneUsed) {
    GetParam().apply(dir.Path(), DbPath());
    const std::string damagedBytes = TempDir::Read(DbPath());
    {
        SqlitePrefsStore store(dir.Path());
        EXPECT_TRUE(store.IsPersistent());
        EXPECT_FALSE(store.HasKey("Key1"));
        store.SetInt("AfterRecovery", 42);
    }
    const auto aside = dir / (std::string(SqlitePrefsStore::DefaultFileName) + ".corrupt-1");
    ASSERT_TRUE(std::filesystem::exists(aside));
    EXPECT_TRUE(TempDir::Read(aside) == damagedBytes) << "the moved file lost its bytes";
    const auto warnings = log.Texts(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_TRUE(Contains(warnings[0], "prefs store '" + DbPath().string() + "' is damaged"));
    EXPECT_TRUE(Contains(warnings[0], GetParam().problem)) << warnings[0];
    EXPECT_TRUE(Contains(warnings[0], aside.string()));

    SqlitePrefsStore reopened(dir.Path());
    EXPECT_EQ(reopened.GetInt("AfterRecovery"), 42);
    EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedDatabase,
    ::testing::Values(
        Damage{"GarbageBytes",
               [](const auto&, const auto& file) { TempDir::Write(file, std::string(5000, '\x5a') + "not sqlite"); },
               "file is not a database"},
        Damage{"TruncatedToHalf",
               [](const auto& folder, const auto& file) {
                   FillDatabase(folder);
                   std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
               },
               "malformed"},
        Damage{"TruncatedInsideTheHeader",
               [](const auto& folder, const auto& file) {
                   FillDatabase(folder);
                   std::filesystem::resize_file(file, 60);
               },
               "malformed"},
        Damage{"AnotherSchema",
               [](const auto&, const auto& file) {
                   sqlite3* db = nullptr;
                   sqlite3_open(file.c_str(), &db);
                   sqlite3_exec(db, "CREATE TABLE prefs (name TEXT)", nullptr, nullptr, nullptr);
                   sqlite3_close(db);
               },
               "no such column"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqlitePrefsStoreTest, RepeatedDamageKeepsEveryEarlierCopy) {
    for (int round = 1; round <= 2; ++round) {
        TempDir::Write(DbPath(), "garbage round " + std::to_string(round));
        SqlitePrefsStore store(dir.Path());
    }
    const std::string base = std::string(SqlitePrefsStore::DefaultFileName) + ".corrupt-";
    EXPECT_EQ(TempDir::Read(dir / (base + "1")), "garbage round 1");
    EXPECT_EQ(TempDir::Read(dir / (base + "2")), "garbage round 2");
}

TEST_F(SqlitePrefsStoreTest, AnUnusableFolderFallsBackToMemoryForTheRun) {
    TempDir::Write(dir / "notAFolder", "a file where the folder should be");
    SqlitePrefsStore store(dir / "notAFolder");
    EXPECT_FALSE(store.IsPersistent());
    store.SetInt("Still", 5);
    EXPECT_EQ(store.GetInt("Still"), 5);
    const auto errors = log.Texts(LogLevel::Error);
    ASSERT_FALSE(errors.empty());
    EXPECT_TRUE(Contains(errors.back(), "settings are kept in memory for this run only"));
    EXPECT_EQ(TempDir::Read(dir / "notAFolder"), "a file where the folder should be");
}

// The browser copies the folder to IndexedDB from this listener: once for every write
// that reached the file, never for a read, and never while the values live in memory.
TEST_F(SqlitePrefsStoreTest, TellsOfEveryWriteThatReachedTheFile) {
    SqlitePrefsStore store(dir.Path());
    std::atomic<int> written = 0;
    store.SetOnWritten([&written] { ++written; });
    store.SetInt("CurrentLevelNumber", 2);
    store.SetString("UserId", "someone");
    store.DeleteKey("UserId");
    ASSERT_TRUE(store.Flush(std::chrono::seconds(5)));
    EXPECT_EQ(written, 3);
    EXPECT_EQ(store.GetInt("CurrentLevelNumber"), 2);
    EXPECT_TRUE(store.HasKey("CurrentLevelNumber"));
    EXPECT_EQ(written, 3) << "reads are not writes";

    TempDir::Write(dir / "notAFolder", "a file where the folder should be");
    SqlitePrefsStore inMemory(dir / "notAFolder");
    int copied = 0;
    inMemory.SetOnWritten([&copied] { ++copied; });
    inMemory.SetInt("Still", 5);
    EXPECT_EQ(copied, 0) << "nothing reached a file";
}

// A child process writes keys in a loop and reports each write once the store says it
// is on the disk (Flush); it is killed at an arbitrary point. Every reported write
// must be there after reopening,
// and the file must open cleanly. Three rounds, so later rounds start from a file
// (and a write-ahead log) left behind by a killed process.
TEST_F(SqlitePrefsStoreTest, AKilledWriterLosesNoWriteThatReturned) {
    constexpr int WritesBeforeKill = 300;
    std::vector<int> lastReturned;
    for (int round = 0; round < 3; ++round) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            Log::SetConsole(false);
            SqlitePrefsStore store(dir.Path());
            for (int i = 1; i < 1000000; ++i) {
                store.SetInt("r" + std::to_string(round) + "." + std::to_string(i), i);
                if (!store.Flush(std::chrono::seconds(10))) ::_exit(3);
                if (::write(fds[1], &i, sizeof i) != sizeof i) ::_exit(2);
            }
            ::_exit(0);
        }
        ::close(fds[1]);
        int index = 0;
        int received = 0;
        while (received < WritesBeforeKill && ::read(fds[0], &index, sizeof index) == sizeof index) ++received;
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended on its own";
        while (::read(fds[0], &index, sizeof index) == sizeof index) {
        }
        ::close(fds[0]);
        lastReturned.push_back(index);
        ASSERT_GE(index, WritesBeforeKill);

        SqlitePrefsStore store(dir.Path());
        for (int r = 0; r <= round; ++r) {
            for (int i = 1; i <= lastReturned[static_cast<std::size_t>(r)]; ++i) {
                const std::string key = "r" + std::to_string(r) + "." + std::to_string(i);
                ASSERT_EQ(store.GetInt(key, -1), i) << key;
            }
        }
    }
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_FALSE(std::filesystem::exists(dir / (std::string(SqlitePrefsStore::DefaultFileName) + ".corrupt-1")));
}

// Another program holds the write lock: the game must not wait for it. Writes are
// read back at once from memory, the lock is reported once, and when it is released
// every write reaches the file, in order.
TEST_F(SqlitePrefsStoreTest, ALockedDatabaseHoldsWritesInOrderWithoutWaiting) {
    { SqlitePrefsStore store(dir.Path()); store.SetInt("Level", 1); }
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(DbPath().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        SqlitePrefsStore store(dir.Path());
        EXPECT_EQ(store.GetInt("Level"), 1);
        for (int level = 2; level <= 40; ++level) {
            store.SetInt("Level", level);
            store.SetString("Name" + std::to_string(level), "n");
            EXPECT_EQ(store.GetInt("Level"), level) << "the value in memory is the run's truth";
        }
        store.DeleteKey("Name2");
        EXPECT_FALSE(store.Flush(std::chrono::milliseconds(300))) << "nothing can be written while locked";
        EXPECT_GT(store.PendingWrites(), 0u);
        // The store's thread hands its message to the main thread; on a busy machine it
        // may take a while to try.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (log.Texts(LogLevel::Warning).empty() && std::chrono::steady_clock::now() < deadline) {
            MainThread::Drain();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        const auto warnings = log.Texts(LogLevel::Warning);
        ASSERT_EQ(warnings.size(), 1u) << "the lock is reported once";
        EXPECT_TRUE(Contains(warnings[0], "cannot be written now")) << warnings[0];
        EXPECT_TRUE(Contains(warnings[0], "another program holds it")) << warnings[0];

        ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
        EXPECT_TRUE(store.Flush(std::chrono::seconds(10)));
    }
    sqlite3_close(other);
    MainThread::Drain();
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 0u);
    SqlitePrefsStore reopened(dir.Path());
    EXPECT_EQ(reopened.GetInt("Level"), 40);
    EXPECT_FALSE(reopened.HasKey("Name2")) << "the delete came after the write";
    EXPECT_EQ(reopened.GetString("Name40"), "n");
}

// The lock is never released: the exit waits a bounded time, then says what is lost.
TEST_F(SqlitePrefsStoreTest, AnExitWhileLockedGivesUpAfterABoundedWait) {
    { SqlitePrefsStore store(dir.Path()); store.SetInt("Level", 1); }
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(DbPath().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        SqlitePrefsStore store(dir.Path());
        store.SetInt("Level", 2);
    }
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "prefs store '" + DbPath().string() +
                                                  "': 1 settings could not be written before exit; they are lost"));
    MainThread::Clear();
}

// A damaged database's newest commits live in its write-ahead log: the log must be
// moved aside with it, unchanged, not replayed, checkpointed or deleted first.
TEST_F(SqlitePrefsStoreTest, ADamagedDatabaseIsMovedAsideWithItsWriteAheadLog) {
    FillDatabase(dir.Path());
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(DbPath().c_str(), &db), SQLITE_OK);
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    ASSERT_EQ(sqlite3_exec(db, "INSERT INTO prefs VALUES ('Newest', 7)", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    const auto wal = dir / (std::string(SqlitePrefsStore::DefaultFileName) + "-wal");
    ASSERT_TRUE(std::filesystem::exists(wal));
    const std::string walBytes = TempDir::Read(wal);
    ASSERT_FALSE(walBytes.empty());
    std::filesystem::resize_file(DbPath(), std::filesystem::file_size(DbPath()) / 2);

    { SqlitePrefsStore store(dir.Path()); }
    const auto asideWal = dir / (std::string(SqlitePrefsStore::DefaultFileName) + ".corrupt-1-wal");
    ASSERT_TRUE(std::filesystem::exists(asideWal));
    EXPECT_TRUE(TempDir::Read(asideWal) == walBytes) << "the moved log lost its commits";
}

// A folder the game may read but not write (a read-only disk, an immutable folder):
// the progress is read, the run's changes stay in memory, one warning says so. Run in
// a child process as an unprivileged user, so that a test run as root is refused too.
TEST_F(SqlitePrefsStoreTest, AReadOnlyFolderIsReadAndItsChangesKeptInMemory) {
    {
        SqlitePrefsStore store(dir.Path());
        store.SetInt("CurrentLevelNumber", 9);
    }
    std::filesystem::permissions(dir.Path(), std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                                                 std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                                                 std::filesystem::perms::others_exec);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Log::SetConsole(false);
        std::filesystem::permissions(dir.Path(), std::filesystem::perms::owner_write, std::filesystem::perm_options::remove);
        if (::geteuid() == 0 && ::setuid(65534) != 0) ::_exit(10);
        LogCapture childLog;
        SqlitePrefsStore store(dir.Path());
        if (!store.IsReadOnly()) ::_exit(11);
        if (store.GetInt("CurrentLevelNumber") != 9) ::_exit(12);
        store.SetInt("CurrentLevelNumber", 10);
        if (store.GetInt("CurrentLevelNumber") != 10) ::_exit(13);
        if (childLog.Texts(LogLevel::Warning).size() != 1 || !childLog.Texts(LogLevel::Error).empty()) ::_exit(14);
        if (!Contains(childLog.Texts(LogLevel::Warning)[0], "the saved progress is read from it")) ::_exit(15);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    std::filesystem::permissions(dir.Path(), std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "11 not read-only, 12 progress not read, 13 change not kept, 14/15 log";
    SqlitePrefsStore store(dir.Path());
    EXPECT_EQ(store.GetInt("CurrentLevelNumber"), 9) << "nothing was written";
}
