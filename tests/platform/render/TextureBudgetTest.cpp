// TextureBudget: what is counted, and which sprite textures it lets go.
#include <gtest/gtest.h>

#include "platform/render/TextureBudget.hpp"

namespace {

using Kind = TextureBudget::Kind;
// The bytes of one 10 x 10 texture, the unit in which the expected sums are written.
constexpr std::size_t Square10 = 10 * 10 * TextureBudget::BytesPerPixel;

TEST(TextureBudgetTest, CountsEveryKindAndKeepsThePeak) {
    TextureBudget budget;
    budget.Add(1, Kind::Sprite, {10, 10}, 0);
    budget.Add(2, Kind::Text, {20, 10}, 0);
    budget.Add(3, Kind::Target, {10, 30}, 0);
    TextureBudget::Figures f = budget.Summary();
    EXPECT_EQ(f.count, 3u);
    EXPECT_EQ(f.spriteBytes, Square10);
    EXPECT_EQ(f.textBytes, 2 * Square10);
    EXPECT_EQ(f.targetBytes, 3 * Square10);
    EXPECT_EQ(f.bytes, 6 * Square10);
    // Texture 1 grows from one unit to four: 6 - 1 + 4 = 9.
    budget.Add(1, Kind::Sprite, {20, 20}, 0);
    EXPECT_EQ(budget.Bytes(), 9 * Square10) << "adding an id again replaces it";
    budget.Remove(2);
    // Removing an id twice, or one that was never added, must change nothing: 9 - 2 = 7 units and
    // two textures remain.
    budget.Remove(2);
    budget.Remove(99);
    f = budget.Summary();
    EXPECT_EQ(f.count, 2u);
    EXPECT_EQ(f.bytes, 7 * Square10);
    EXPECT_EQ(f.peakBytes, 9 * Square10);
}

TEST(TextureBudgetTest, TheBudgetFollowsTheScreen) {
    EXPECT_EQ(TextureBudget::ScreensOf({1080, 1920}, 8.0), 1080u * 1920u * 4u * 8u);
    // An empty screen is counted as one pixel of four bytes.
    EXPECT_EQ(TextureBudget::ScreensOf({0, 0}, 1.0), 4u) << "never nothing";
}

// A menu drew sprites 1-3 (3 the latest) before a level's warm-up at frame 500 made 4
// and 5; texts and targets are never let go.
class TextureBudgetReleaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        budget.Add(1, Kind::Sprite, {10, 10}, 100);
        budget.Add(2, Kind::Sprite, {10, 10}, 50);
        budget.Add(3, Kind::Sprite, {10, 10}, 300);
        budget.Add(6, Kind::Text, {10, 10}, 10);
        budget.Add(7, Kind::Target, {10, 10}, 10);
        // The mark must come between the two groups: it is what separates the menu's sprites from
        // those the level made.
        budget.MarkWarmup(500);
        budget.Add(4, Kind::Sprite, {10, 10}, 500);
        budget.Add(5, Kind::Sprite, {10, 10}, 500);
    }
    TextureBudget budget;
    // By this frame all sprites added above have been idle long enough, so age alone protects none
    // of them.
    const std::uint64_t later = 500 + TextureBudget::IdleFrames;
};

TEST_F(TextureBudgetReleaseTest, WithinTheBudgetNothingIsLetGo) {
    // Seven textures of one unit fill this budget exactly, and exactly full is not over.
    budget.SetBudget(7 * Square10);
    EXPECT_TRUE(budget.PickReleases(later).empty());
}

TEST_F(TextureBudgetReleaseTest, OverItTheLeastRecentlyUsedFromBeforeTheWarmupGoFirstAndOnlyAsManyAsNeeded) {
    // Two units too many, so two releases, oldest use first: 2 (frame 50), then 1 (frame 100).
    budget.SetBudget(5 * Square10);
    EXPECT_EQ(budget.PickReleases(later), (std::vector<std::uint32_t>{2, 1}));
    budget.SetBudget(0);
    // Picking removes nothing: 2 and 1 are named again. Four textures stay although the budget of
    // 0 is still exceeded.
    EXPECT_EQ(budget.PickReleases(later), (std::vector<std::uint32_t>{2, 1, 3}))
        << "never what the warm-up made, nor texts or targets";
}

TEST_F(TextureBudgetReleaseTest, WhatIsStillInUseOrDrawnSinceTheWarmupStays) {
    budget.SetBudget(0);
    // Sprite 3 was last used at frame 300 and is one frame short of idle; 1 and 2 have waited
    // longer.
    EXPECT_EQ(budget.PickReleases(300 + TextureBudget::IdleFrames - 1), (std::vector<std::uint32_t>{2, 1}))
        << "3 was used a moment ago";
    budget.Touch(2, 600);
    // Sprite 2 has been idle for IdleFrames + 100 frames, so it is its use after the mark that
    // keeps it, not its age.
    EXPECT_EQ(budget.PickReleases(later + 200), (std::vector<std::uint32_t>{1, 3})) << "2 is the level's now";
}

TEST_F(TextureBudgetReleaseTest, AtTheWarmupWhatWasNotDrawnThisFrameMayGoAtOnce) {
    budget.SetBudget(0);
    budget.Touch(1, 499);
    budget.Touch(3, 500);
    // The second argument shortens the idle time to one frame: 500 - 499 = 1 lets sprite 1 go, 500
    // - 500 = 0 keeps sprite 3.
    EXPECT_EQ(budget.PickReleases(500, 1), (std::vector<std::uint32_t>{2, 1}))
        << "1 was drawn on the frame before; 3 on this one, the warm-up's";
}

} // namespace
