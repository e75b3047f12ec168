/*
 * Checks the running totals of plays, wins, roses and best scores, which are stored for all levels
 * as one JSON text under 'LevelStats'. CountPlay and CountEnd update that text and Read turns it
 * into a table keyed by level number, so a test either counts through the calls or puts a text
 * straight into the store. A text that is no table at all is set aside under another key, while a
 * single unusable entry costs only that entry.
 */
#include <string>

#include <gtest/gtest.h>

#include "foundation/LevelStatistics.hpp"
#include "platform/core/Log.hpp"
#include "platform/store/MemoryPrefsStore.hpp"
#include "platform/store/Prefs.hpp"

namespace {

class LevelStatisticsTest : public ::testing::Test {
protected:
    // Each test gets an empty store of its own, so no counts carry over; TearDown takes it away
    // again.
    void SetUp() override { Prefs::Install(std::make_unique<MemoryPrefsStore>()); }
    void TearDown() override { Prefs::Install(nullptr); }
    PrefsStore& Store() { return Prefs::Store(); }
    LogCapture log;
};

TEST_F(LevelStatisticsTest, PlaysWinsRosesAndTheBestOfEachSpeedAddUpPerLevel) {
    EXPECT_TRUE(LevelStatistics::Read().empty());
    LevelStatistics::CountPlay(3);
    // After the level come: won, played to its end, score, roses and game speed in percent.
    LevelStatistics::CountEnd(3, true, true, 500, 12, 100);
    LevelStatistics::CountPlay(3);
    LevelStatistics::CountEnd(3, false, true, 800, 20, 100);
    LevelStatistics::CountPlay(3);
    LevelStatistics::CountEnd(3, true, true, 900, 5, 70);
    LevelStatistics::CountPlay(4);
    // Neither won nor finished: the play and its 3 roses still count, but the 5000 points do not
    // become a best.
    LevelStatistics::CountEnd(4, false, false, 5000, 3, 100);

    const LevelStatistics::Table table = LevelStatistics::Read();
    ASSERT_EQ(table.size(), 2u);
    const LevelStatistics::Level& three = table.at(3);
    EXPECT_EQ(three.plays, 3);
    EXPECT_EQ(three.wins, 2);
    // 12 + 20 + 5: roses add up over won and failed plays and over both speeds.
    EXPECT_EQ(three.roses, 37);
    EXPECT_EQ(three.BestAt(100), 800) << "a failed level's score counts towards the best too";
    EXPECT_EQ(three.BestAt(70), 900) << "kept apart from the normal speed's";
    // A speed at which the level was never played reads 0, so callers need no separate check for a
    // missing best.
    EXPECT_EQ(three.BestAt(85), 0);
    const LevelStatistics::Level& four = table.at(4);
    EXPECT_EQ(four.plays, 1);
    EXPECT_EQ(four.roses, 3);
    EXPECT_EQ(four.BestAt(100), 0) << "a level left before its end sets no best";
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(LevelStatisticsTest, ATextThatIsNoTableIsKeptAsideAndCountingStartsAfresh) {
    Store().SetString("LevelStats", "[1, 2");
    LevelStatistics::CountPlay(1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "stored key 'LevelStats' holds no table of levels (not a JSON object); it "
                                                "is kept under 'LevelStatsBad' and counting starts afresh"));
    EXPECT_EQ(Store().GetString("LevelStatsBad"), "[1, 2");
    // CountPlay met the broken text first, set it aside and counted from an empty table, hence 1.
    EXPECT_EQ(LevelStatistics::Read().at(1).plays, 1);
}

TEST_F(LevelStatisticsTest, ADeeplyNestedTextIsKeptAsideUnread) {
    // 5000 arrays inside one another are well-formed JSON, so it is the depth and not a syntax
    // error that gets this text refused.
    Store().SetString("LevelStats", std::string(5000, '[') + std::string(5000, ']'));
    EXPECT_TRUE(LevelStatistics::Read().empty());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "stored key 'LevelStats' holds no table of levels (nested too deep); it "
                                                "is kept under 'LevelStatsBad' and counting starts afresh"));
}

// An entry the game cannot use is left out with a warning; the others still count.
struct BadEntry {
    const char* name;
    const char* entry;
    const char* warning;
};

class BadStoredEntry : public LevelStatisticsTest, public ::testing::WithParamInterface<BadEntry> {};

TEST_P(BadStoredEntry, IsLeftOutWithAWarningAndTheRestIsRead) {
    // The case's entry is pasted in behind a good one, giving for example {"2": {"plays": 4}, "5":
    // {"plays": -1}}. Only level 2 may come back.
    Store().SetString("LevelStats", std::string("{\"2\": {\"plays\": 4}, ") + GetParam().entry + "}");
    const LevelStatistics::Table table = LevelStatistics::Read();
    EXPECT_EQ(table.size(), 1u);
    EXPECT_EQ(table.at(2).plays, 4);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, GetParam().warning)) << (log.Entries().empty() ? "" : log.Entries()[0].text);
}

// 1e300 is a valid JSON number but far outside int, where a plain conversion would be undefined,
// so such an entry has to be refused before it is converted.
INSTANTIATE_TEST_SUITE_P(
    Store, BadStoredEntry,
    ::testing::Values(
        BadEntry{"NegativePlays", "\"5\": {\"plays\": -1}",
                 "stored key 'LevelStats': level 5: field 'plays' is no whole number from 0 to 2147483647; the entry is left out"},
        BadEntry{"HugeRoses", "\"5\": {\"roses\": 1e300}",
                 "stored key 'LevelStats': level 5: field 'roses' is no whole number from 0 to 2147483647; the entry is left out"},
        BadEntry{"BestAsText", "\"5\": {\"best70\": \"lots\"}",
                 "stored key 'LevelStats': level 5: field 'best70' is no whole number from 0 to 2147483647; the entry is left out"},
        BadEntry{"LevelZero", "\"0\": {\"plays\": 1}",
                 "stored key 'LevelStats': level 0: is no level number from 1 to 1000000000; the entry is left out"},
        BadEntry{"LevelNoNumber", "\"first\": {\"plays\": 1}",
                 "stored key 'LevelStats': level first: is no level number from 1 to 1000000000; the entry is left out"},
        BadEntry{"EntryNoObject", "\"5\": 3", "stored key 'LevelStats': level 5: is no object; the entry is left out"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelStatisticsTest, CountsStopAtTheLargestNumberInsteadOfWrapping) {
    // Plays already stand at the largest int, and 2147483640 + 100 roses would pass it by 93.
    // Signed overflow is undefined in C++, so both must stop at 2147483647.
    Store().SetString("LevelStats", "{\"1\": {\"plays\": 2147483647, \"roses\": 2147483640}}");
    LevelStatistics::CountPlay(1);
    LevelStatistics::CountEnd(1, false, true, 1, 100, 100);
    EXPECT_EQ(LevelStatistics::Read().at(1).plays, 2147483647);
    EXPECT_EQ(LevelStatistics::Read().at(1).roses, 2147483647);
}

} // namespace
