#include <algorithm>
#include <cmath>
#include <map>

#include "gameplay/LevelsConfig.hpp"
#include "platform/core/Assets.hpp"
#include "platform/physics/Collider2D.hpp"
#include "TunnelFixture.hpp"

namespace {

using TunnelLevelTest = TunnelFixture;

// A whole level of the shipped default set, played without steering by a heroine who
// touches nothing (no card ends the level early, no bonus changes her fall): the tunnel keeps
// up with the fall, no pool grows once the level is under way, the numbers of wall
// pieces and items in the tunnel stay bounded while the level lasts, and no moving item
// ever gets through a wall.
TEST_F(TunnelLevelTest, DefaultLevelRunsToItsEndWithBoundedPools) {
    static_cast<LevelParamsValues&>(*defaults) = LevelsConfig::Load(Assets::Path("data/levels.json")).defaultSet;
    StartLevel();
    manager->Mirel->GetComponent<Collider2D>()->SetEnabled(false);
    std::map<std::string, int> madeEarly;
    int maxWalls = 0;
    int maxItems = 0;
    int frames = 0;
    float widestX = 0.0f;
    while (manager->IsGamePlaying() && frames < 6000) {
        Step();
        ++frames;
        if (frames == 300) {
            for (const Pool* pool : pools->Pools()) madeEarly[pool->PoolName()] = pool->PoolSize();
        }
        maxWalls = std::max(maxWalls, generator->LeftWall->ChildCount() + generator->RightWall->ChildCount());
        maxItems = std::max(maxItems, items->ItemCount());
        // Far above the view (from 4 H up) wall pieces are handed back by their centres,
        // so an item there may briefly lack its wall; nearer the view both walls stand.
        const float wallsCertainUpTo = manager->CameraHolder->Position().y + H / 2 + 3 * H;
        for (const Transform* item : items->GetTransform().Children()) {
            if (item->Position().y < wallsCertainUpTo) widestX = std::max(widestX, std::abs(item->Position().x));
        }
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
    // The walls' inner edges lie between 2.35 and 3.25 units from the anchor lines.
    EXPECT_LT(widestX, generator->TunnelRightX() - 2.3f) << "an item went into a wall";
}

}  // namespace
