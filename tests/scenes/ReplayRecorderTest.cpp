/*
 * Checks that pruning a replay folder deletes the oldest time-stamped replays beyond a given
 * number, spares other files, and accepts a folder that does not exist.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "scenes/ReplayRecorder.hpp"
#include "support/TempDir.hpp"

namespace {

namespace fs = std::filesystem;

// The temporary stream closes at the end of the statement, so the file is complete before pruning
// starts.
void Touch(const fs::path& path) { std::ofstream(path) << "{}"; }

// The folder keeps the newest replays by their time-stamped names and leaves every
// other file alone.
TEST(ReplayRecorderTest, PruningKeepsTheNewestReplaysAndNothingElseIsTouched) {
    TempDir dir;
    // The stamps run from 180000 to 180022, zero-padded so that name order is time order. Keeping
    // 20 of 23 removes levels 1 to 3.
    for (int i = 0; i < 23; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "20261224-1800%02d-000-level-%d.json", i, i + 1);
        Touch(dir.Path() / name);
    }
    Touch(dir.Path() / "notes.json");
    // Older than all the replays, so just its extension can save it.
    Touch(dir.Path() / "20261224-175959-000-level-9.txt");
    ReplayRecorder::Prune(dir.Path().string(), 20);
    EXPECT_FALSE(fs::exists(dir.Path() / "20261224-180000-000-level-1.json"));
    EXPECT_FALSE(fs::exists(dir.Path() / "20261224-180002-000-level-3.json"));
    EXPECT_TRUE(fs::exists(dir.Path() / "20261224-180003-000-level-4.json"));
    EXPECT_TRUE(fs::exists(dir.Path() / "20261224-180022-000-level-23.json"));
    EXPECT_TRUE(fs::exists(dir.Path() / "notes.json"));
    EXPECT_TRUE(fs::exists(dir.Path() / "20261224-175959-000-level-9.txt"));
    int left = 0;
    for (const auto& entry : fs::directory_iterator(dir.Path())) left += entry.path().extension() == ".json" ? 1 : 0;
    EXPECT_EQ(left, 21) << "twenty replays and the notes";
}

TEST(ReplayRecorderTest, PruningAFolderThatIsNotThereIsNoError) {
    TempDir dir;
    ReplayRecorder::Prune((dir.Path() / "none").string(), 20);
    // Pruning must not create the folder either.
    EXPECT_FALSE(fs::exists(dir.Path() / "none"));
}

} // namespace
