#include <csignal>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/core/Log.hpp"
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
    int written = 0;
    store.SetOnWritten([&written] { ++written; });
    store.SetInt("CurrentLevelNumber", 2);
    store.SetString("UserId", "someone");
    store.DeleteKey("UserId");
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

// A child process writes keys in a loop and reports each write that returned; it is
// killed at an arbitrary point. Every reported write must be there after reopening,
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
