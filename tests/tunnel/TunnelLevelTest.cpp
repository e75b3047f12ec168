#include <algorithm>
#include <map>

#include "gameplay/LevelsConfig.hpp"
#include "platform/core/Assets.hpp"
#include "TunnelFixture.hpp"

namespace {

using TunnelLevelTest = TunnelFixture;

// A whole level of the shipped default set, played without steering: the tunnel keeps
// up with the fall, no pool grows once the level is under way, and the numbers of wall
// pieces and items in the tunnel stay bounded while the level lasts.
TEST_F(TunnelLevelTest, DefaultLevelRunsToItsEndWithBoundedPools) {
    static_cast<LevelParamsValues&>(*defaults) = LevelsConfig::Load(Assets::Path("data/levels.json")).defaultSet;
    StartLevel();
    std::map<std::string, int> madeEarly;
    int maxWalls = 0;
    int maxItems = 0;
    int frames = 0;
    while (manager->IsGamePlaying() && frames < 6000) {
        Step();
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
}

}  // namespace
