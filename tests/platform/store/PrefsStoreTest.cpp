/*
 * Holds the memory and SQLite preference stores to one contract, then tests the global access
 * point Prefs. Each contract test is run once per StoreKind, whose make function builds a store
 * over a fresh temporary folder, while a log capture shows which reads warn. The Prefs tests swap
 * the installed store and look up the platform's data folder through a changed environment
 * variable, which they put back.
 */
#include <climits>
#include <cstdlib>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "platform/core/Log.hpp"
#include "platform/store/MemoryPrefsStore.hpp"
#include "platform/store/Prefs.hpp"
#include "platform/store/SqlitePrefsStore.hpp"
#include "support/TempDir.hpp"

// The contract every store keeps, run against both implementations.
struct StoreKind {
    // Becomes the suffix of the test names, so it may hold only letters, digits and underscores.
    const char* name;
    std::function<std::unique_ptr<PrefsStore>(const TempDir&)> make;
};

class PrefsStoreContract : public ::testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override { store = GetParam().make(dir); }
    // Members are destroyed in reverse order, so the store closes before the log capture and the
    // folder it writes to go away.
    TempDir dir;
    LogCapture log;
    std::unique_ptr<PrefsStore> store;
};

TEST_P(PrefsStoreContract, AbsentKeysReadTheirDefaults) {
    EXPECT_FALSE(store->HasKey("Missing"));
    EXPECT_EQ(store->GetInt("Missing"), 0);
    EXPECT_EQ(store->GetInt("Missing", -1), -1);
    EXPECT_EQ(store->GetString("Missing"), "");
    EXPECT_TRUE(log.Entries().empty());
}

TEST_P(PrefsStoreContract, IntegersRoundTripOverTheWhole32BitRange) {
    for (int value : {0, 1, -1, 2, INT_MAX, INT_MIN}) {
        store->SetInt("Value", value);
        // The default is none of the tested values, so a read that fails cannot pass for a stored
        // 0.
        EXPECT_EQ(store->GetInt("Value", 12345), value);
        EXPECT_TRUE(store->HasKey("Value"));
    }
}

TEST_P(PrefsStoreContract, StringsRoundTripWhateverTheirContent) {
    // The last value is given its length, 3 + 1 + 6 = 10, because a plain literal would end at the
    // null character and lose "inside".
    const std::string values[] = {
        "", "plain", "it's \"quoted\"", "'); DROP TABLE prefs; --", "Привет, 世界", std::string("nul\0inside", 10),
    };
    for (const auto& value : values) {
        store->SetString("Text", value);
        EXPECT_EQ(store->GetString("Text"), value);
    }
    // Keys are data too.
    store->SetInt("key'); DELETE FROM prefs; --", 7);
    EXPECT_EQ(store->GetInt("key'); DELETE FROM prefs; --"), 7);
    // The text is still there, so the key was stored as data and its DELETE never ran.
    EXPECT_EQ(store->GetString("Text"), values[std::size(values) - 1]);
}

TEST_P(PrefsStoreContract, DeleteKeyRemovesOnlyThatKey) {
    store->SetInt("A", 1);
    store->SetString("B", "two");
    store->DeleteKey("A");
    // Deleting a key that does not exist is allowed and changes nothing.
    store->DeleteKey("NeverThere");
    EXPECT_FALSE(store->HasKey("A"));
    EXPECT_EQ(store->GetInt("A", 9), 9);
    EXPECT_EQ(store->GetString("B"), "two");
}

TEST_P(PrefsStoreContract, AKeyHoldsOneKindAndReadingTheOtherWarns) {
    store->SetInt("K", 5);
    store->SetString("K", "now text");
    EXPECT_EQ(store->GetInt("K", -3), -3);
    EXPECT_EQ(store->GetString("K"), "now text");
    store->SetInt("K", 6);
    EXPECT_EQ(store->GetString("K"), "");
    EXPECT_EQ(store->GetInt("K"), 6);
    // One warning for each read of the wrong kind: the integer read of text and the string read of
    // 6. The matching reads add none.
    ASSERT_EQ(log.Texts(LogLevel::Warning).size(), 2u);
    EXPECT_NE(log.Texts(LogLevel::Warning)[0].find("key 'K' holds a string, not an integer"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Stores, PrefsStoreContract,
    ::testing::Values(
        StoreKind{"Memory", [](const TempDir&) { return std::make_unique<MemoryPrefsStore>(); }},
        StoreKind{"Sqlite", [](const TempDir& dir) { return std::make_unique<SqlitePrefsStore>(dir.Path()); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PrefsAccessPoint, DefaultsToMemoryAndSwapsOnInstall) {
    Prefs::Install(nullptr);
    Prefs::Store().SetInt("A", 1);
    auto installed = std::make_unique<MemoryPrefsStore>();
    // Stays valid after the move below, which passes on ownership and leaves the object where it
    // is.
    PrefsStore* raw = installed.get();
    Prefs::Install(std::move(installed));
    EXPECT_EQ(&Prefs::Store(), raw);
    EXPECT_FALSE(Prefs::Store().HasKey("A"));
    Prefs::Store().SetInt("B", 2);
    // Installing null brings in an empty memory store, so "B" is gone and no later test sees it.
    Prefs::Install(nullptr);
    EXPECT_FALSE(Prefs::Store().HasKey("B"));
}

TEST(PrefsAccessPoint, ThePlatformDataFolderIsPerUserAndExists) {
    TempDir home;
    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied because setenv may invalidate the pointer from getenv; afterwards old only tells
    // whether the variable was set.
    const std::string saved = old ? old : "";
    ::setenv("XDG_DATA_HOME", home.Path().c_str(), 1);
    const auto folder = Prefs::PlatformDataFolder();
    if (old) {
        ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
    } else {
        ::unsetenv("XDG_DATA_HOME");
    }
    // Both sides are resolved, so a temporary folder reached through a symbolic link still
    // compares equal.
    EXPECT_EQ(std::filesystem::weakly_canonical(folder), std::filesystem::weakly_canonical(home / "Rosefall/Rosefall"));
    EXPECT_TRUE(std::filesystem::is_directory(folder));
}
