#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "gameplay/LevelsConfig.hpp"
#include "platform/core/Assets.hpp"
#include "platform/core/Random.hpp"
#include "platform/physics/Collider2D.hpp"
#include "TunnelFixture.hpp"

namespace {

class TunnelLevelTest : public TunnelFixture {
protected:
    // The heroine touches nothing: no card ends the level early, no bonus changes her fall.
    void StartDefaultLevel() {
        static_cast<LevelParamsValues&>(*defaults) = LevelsConfig::Load(Assets::Path("data/levels.json")).defaultSet;
        StartLevel();
        manager->Mirel->GetComponent<Collider2D>()->SetEnabled(false);
    }
    // Steps one frame; returns the largest |x| of the items that have both walls beside
    // them. Far above the view (from 4 H up) wall pieces are handed back by their
    // centres, so an item there may briefly lack its wall; nearer the view both stand.
    float StepAndMeasureWidestItem() {
        Step();
        const float wallsCertainUpTo = manager->CameraHolder->Position().y + H / 2 + 3 * H;
        float widest = 0.0f;
        for (const Transform* item : items->GetTransform().Children()) {
            if (item->Position().y < wallsCertainUpTo) widest = std::max(widest, std::abs(item->Position().x));
        }
        return widest;
    }
    // The deepest pocket of the wall art reaches 2.12 units from the anchor lines, and
    // an item turns when its own edge meets the rock.
    float DeepestReach() const { return generator->TunnelRightX() - 2.1f; }
};

// A whole level of the shipped default set, played without steering: the tunnel keeps
// up with the fall, no pool grows once the level is under way, the numbers of wall
// pieces and items in the tunnel stay bounded while the level lasts, and no moving item
// ever gets through a wall.
TEST_F(TunnelLevelTest, DefaultLevelRunsToItsEndWithBoundedPools) {
    StartDefaultLevel();
    std::map<std::string, int> madeEarly;
    int maxWalls = 0;
    int maxItems = 0;
    int frames = 0;
    float widestX = 0.0f;
    while (manager->IsGamePlaying() && frames < 6000) {
        widestX = std::max(widestX, StepAndMeasureWidestItem());
        ++frames;
        if (frames == 300) {
            for (const Pool* pool : pools->Pools()) madeEarly[pool->PoolName()] = pool->PoolSize();
        }
        maxWalls = std::max(maxWalls, generator->LeftWall->ChildCount() + generator->RightWall->ChildCount());
        maxItems = std::max(maxItems, items->ItemCount());
        // The walls always reach below the view.
        ASSERT_LE(generator->TunnelY(), manager->CameraHolder->Position().y - H / 2 - H / 2 + 1e-3f) << frames;
    }
    EXPECT_EQ(manager->GameState, GameState::Finished) << "the level reached its end";
    ASSERT_GT(frames, 300);
    for (const Pool* pool : pools->Pools()) {
        EXPECT_EQ(pool->PoolSize(), madeEarly[pool->PoolName()]) << pool->PoolName() << " grew during the level";
    }
    EXPECT_LT(maxWalls, 40);
    EXPECT_LT(maxItems, 120);
    EXPECT_EQ(items->NotPlacedCount(), 0);
    EXPECT_LT(widestX, DeepestReach()) << "an item went into a wall";
}

// Whole levels on several seeds: newly made and reused copies alike stay between the
// walls, whichever side they first travel.
class SeededLevelTest : public TunnelLevelTest, public ::testing::WithParamInterface<std::uint32_t> {};

TEST_P(SeededLevelTest, NoItemEverGetsIntoAWall) {
    Random::Seed(GetParam());
    StartDefaultLevel();
    float widestX = 0.0f;
    for (int frames = 0; manager->IsGamePlaying() && frames < 6000; ++frames) {
        widestX = std::max(widestX, StepAndMeasureWidestItem());
    }
    EXPECT_EQ(manager->GameState, GameState::Finished);
    EXPECT_LT(widestX, DeepestReach());
}

INSTANTIATE_TEST_SUITE_P(Seeds, SeededLevelTest, ::testing::Values(2u, 3u, 4u, 5u, 6u, 7u),
                         [](const auto& info) { return "Seed" + std::to_string(info.param); });

}  // namespace

namespace {

struct ScreenCase {
    const char* name;
    int width;
    int height;
};

// The item spawner's range is asymmetric (it reaches further left), so the left wall is
// the one whose rock could swallow a placed item.
class WallClearanceTest : public TunnelLevelTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(WallClearanceTest, TheLeftWallsRockStaysClearOfThePlacementRange) {
    Screen::SetSize(GetParam().width, GetParam().height);
    StartDefaultLevel();
    std::vector<std::vector<glm::vec2>> outlines;
    float innermost = -1e9f;
    for (int frame = 0; frame < 600 && manager->IsGamePlaying(); ++frame) {
        Step();
        for (const Transform* piece : generator->LeftWall->Children()) {
            outlines.clear();
            piece->GetGameObject().GetComponent<Collider2D>()->AppendWorldOutlines(outlines);
            for (const auto& loop : outlines) {
                for (const glm::vec2& p : loop) innermost = std::max(innermost, p.x);
            }
        }
    }
    ASSERT_GT(innermost, -1e9f) << "walls were built";
    EXPECT_LT(innermost, items->ItemMinX() - 0.04f) << "rock reaches the leftmost placed centres";
    EXPECT_GT(innermost, items->ItemMinX() - 0.8f) << "the wall still comes near the items";
}

INSTANTIATE_TEST_SUITE_P(Screens, WallClearanceTest,
                         ::testing::Values(ScreenCase{"Phone9x16", 1080, 1920}, ScreenCase{"Phone9x19", 1080, 2340},
                                           ScreenCase{"Phone9x20", 1080, 2400}, ScreenCase{"Tablet3x4", 1536, 2048},
                                           ScreenCase{"Square", 1200, 1200}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
