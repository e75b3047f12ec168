#include <cmath>
#include <set>
#include <vector>

#include "platform/core/Random.hpp"
#include "tunnel/items/BaseRose.hpp"
#include "tunnel/items/ClockBonus.hpp"
#include "tunnel/items/HeartBonus.hpp"
#include "tunnel/items/SpadesCard.hpp"
#include "tunnel/items/WhiteRose.hpp"
#include "TunnelFixture.hpp"

namespace {

class TunnelItemsGeneratorTest : public TunnelFixture {
protected:
    void SetUp() override {
        TunnelFixture::SetUp();
        items->Init();
    }
    // Only these kinds, in this order.
    void UseTemplates(std::initializer_list<const char*> poolNames) {
        std::vector<const Prefab*> chosen;
        for (const char* name : poolNames) chosen.push_back(TemplateOf(name));
        items->ItemTemplates = chosen;
    }
    // Template data, set on the template and on every copy of its pool, as if the scene
    // had been built with these values (copies are built from the data, not from the
    // template instance). Copies the pool makes later by growing keep the data's values.
    void SetRose(const char* pool, float chance, int batchMax) {
        std::vector<BaseRose*> roses{TemplateItem<BaseRose>(pool)};
        pools->FindPool(pool)->Container()->GetComponentsInChildren(roses, true);
        items->GetGameObject().GetComponentsInChildren(roses, true);
        for (BaseRose* rose : roses) {
            if (rose->poolName != pool) continue;
            rose->RoseChance = chance;
            rose->RoseBatchMax = batchMax;
        }
    }
    std::vector<TunnelItem*> Children() const {
        std::vector<TunnelItem*> out;
        for (Transform* t : items->GetTransform().Children()) out.push_back(t->GetGameObject().GetComponent<TunnelItem>());
        return out;
    }
};

TEST_F(TunnelItemsGeneratorTest, InitSetsTheLopsidedRangeAndTheSpacing) {
    EXPECT_FLOAT_EQ(items->ItemMinX(), -W * 0.45f);
    EXPECT_FLOAT_EQ(items->ItemMaxX(), W * 0.45f * 0.5f);
    EXPECT_FLOAT_EQ(items->MinRangeBetweenItems(), W * 0.1f);
}

// White rose (0.5 x 3), spades (0.2), heart bonus (0.02): when all five slots succeed the
// rarest kinds are placed first and the roses keep their slot order.
TEST_F(TunnelItemsGeneratorTest, RarestKindsArePlacedFirst) {
    UseTemplates({"WhiteRoses", "SpadesCards", "HeartBonuses"});
    SetRose("WhiteRoses", 0.5f, 3);
    level->SpadesCardChance = 0.2f;
    level->HeartBonusChance = 0.02f;
    bool found = false;
    for (std::uint32_t seed = 1; seed < 20000 && !found; ++seed) {
        items->ClearResources();
        Random::Seed(seed);
        items->BuildNewItems(-H / 2, -1.5f * H);
        found = items->LastBatch().size() == 5;
    }
    ASSERT_TRUE(found) << "no seed filled all five slots";
    const auto& batch = items->LastBatch();
    EXPECT_NE(dynamic_cast<HeartBonus*>(batch[0]), nullptr);
    EXPECT_NE(dynamic_cast<SpadesCard*>(batch[1]), nullptr);
    // The roses were taken in slot order: their child order under the spawner.
    std::vector<TunnelItem*> roses;
    for (TunnelItem* item : Children()) {
        if (dynamic_cast<WhiteRose*>(item) && std::find(batch.begin(), batch.end(), item) != batch.end()) {
            roses.push_back(item);
        }
    }
    ASSERT_EQ(roses.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(batch[static_cast<std::size_t>(2 + i)], roses[static_cast<std::size_t>(i)]);
}

// A collected rose goes back to its pool, and the pool hands the same copy out again
// as a new rose elsewhere: the last batch no longer counts it as its own.
TEST_F(TunnelItemsGeneratorTest, TheLastBatchLetsGoOfItemsHandedOutAgain) {
    UseTemplates({"WhiteRoses"});
    SetRose("WhiteRoses", 1.0f, 2);
    items->BuildNewItems(-H / 2, -1.5f * H);
    const std::vector<TunnelItem*> batch = items->LastBatch();
    ASSERT_EQ(batch.size(), 2u);
    TunnelItem* collected = batch[0];
    items->UtilizeItem(*collected);
    EXPECT_EQ(items->LastBatch(), std::vector<TunnelItem*>{batch[1]}) << "gone back to its pool";
    GameObject* again = pools->GetObjectFromPool("WhiteRoses", glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
    ASSERT_EQ(again, &collected->GetGameObject()) << "the same copy, handed out again";
    EXPECT_EQ(items->LastBatch(), std::vector<TunnelItem*>{batch[1]});
}

TEST_F(TunnelItemsGeneratorTest, AStretchGetsOneBatchInEachHalf) {
    UseTemplates({"WhiteRoses"});
    SetRose("WhiteRoses", 1.0f, 3);
    items->BuildNewItems(-H / 2, -1.5f * H);
    const auto& second = items->LastBatch();
    ASSERT_EQ(second.size(), 3u);
    int first = 0;
    for (TunnelItem* item : Children()) {
        const float y = item->GetTransform().Position().y;
        const bool inSecond = std::find(second.begin(), second.end(), item) != second.end();
        if (inSecond) {
            EXPECT_TRUE(y <= -H && y >= -1.5f * H) << y;
        } else {
            ++first;
            EXPECT_TRUE(y <= -H / 2 && y >= -H) << y;
        }
    }
    EXPECT_EQ(first, 3);
}

TEST_F(TunnelItemsGeneratorTest, NoClockInTheFirstThreeScreenHeights) {
    UseTemplates({"ClockBonuses"});
    level->ClockBonusChance = 1.0f;
    const struct {
        float finish;
        std::size_t clocks;
    } cases[] = {{-29.99f, 0}, {-30.0f, 2}, {-45.0f, 2}, {29.0f, 0}, {31.0f, 2}};
    for (const auto& c : cases) {
        items->ClearResources();
        items->BuildNewItems(c.finish + 4.0f, c.finish);
        EXPECT_EQ(static_cast<std::size_t>(items->ItemCount()), c.clocks) << "lower end " << c.finish;
    }
}

// Dense batches over a long run: no two items of a batch, nor of consecutive batches,
// are ever closer than the minimum; every placed x lies in the range.
TEST_F(TunnelItemsGeneratorTest, SpacingAndRangeHoldForEveryPlacedItem) {
    UseTemplates({"WhiteRoses", "SpadesCards", "HeartBonuses", "PotionBonuses"});
    SetRose("WhiteRoses", 1.0f, 6);
    level->SpadesCardChance = 0.8f;
    level->HeartBonusChance = 0.5f;
    const float minimum = items->MinRangeBetweenItems();
    std::size_t checked = 0;
    float y = -H / 2;
    for (int stretch = 0; stretch < 150; ++stretch) {
        const float next = y - 4.0f;
        items->BuildNewItems(y, next);
        y = next;
        std::vector<glm::vec3> batch;
        for (TunnelItem* item : items->LastBatch()) batch.push_back(item->GetTransform().Position());
        for (std::size_t i = 0; i < batch.size(); ++i) {
            EXPECT_GE(batch[i].x, items->ItemMinX());
            EXPECT_LE(batch[i].x, items->ItemMaxX());
            for (std::size_t j = 0; j < i; ++j) EXPECT_GE(glm::distance(batch[i], batch[j]), minimum);
            ++checked;
        }
    }
    EXPECT_GT(checked, 1000u);
    EXPECT_EQ(items->NotPlacedCount(), 0) << "4-unit stretches have room for these batches";
}

TEST_F(TunnelItemsGeneratorTest, ConsecutiveBatchesKeepTheirDistance) {
    UseTemplates({"WhiteRoses"});
    SetRose("WhiteRoses", 1.0f, 4);
    const float minimum = items->MinRangeBetweenItems();
    float y = -H / 2;
    for (int stretch = 0; stretch < 100; ++stretch) {
        // Two stretches each call; the first batch of a call follows the last of the call before.
        const std::vector<TunnelItem*> before = items->LastBatch();
        std::vector<glm::vec3> beforePositions;
        for (TunnelItem* item : before) beforePositions.push_back(item->GetTransform().Position());
        items->BuildNewItems(y, y - 1.0f);  // thin stretches make the batches meet
        y -= 1.0f;
        for (Transform* t : items->GetTransform().Children()) {
            auto* item = t->GetGameObject().GetComponent<TunnelItem>();
            const float itemY = t->Position().y;
            const bool firstHalf = itemY <= y + 1.0f && itemY >= y + 0.5f;
            if (!firstHalf || std::find(before.begin(), before.end(), item) != before.end()) continue;
            for (const glm::vec3& p : beforePositions) EXPECT_GE(glm::distance(t->Position(), p), minimum);
        }
    }
}

TEST_F(TunnelItemsGeneratorTest, AnItemWithNoRoomIsLoggedAndLeftAtTheOrigin) {
    UseTemplates({"WhiteRoses", "HeartBonuses"});
    SetRose("WhiteRoses", 1.5f, 25);  // above the bonus's chance, so the bonus goes first
    level->HeartBonusChance = 1.0f;
    items->BuildNewItems(-H / 2, -H / 2 - 0.2f);  // far too thin for 52 items
    int atOrigin = 0;
    for (TunnelItem* item : Children()) atOrigin += item->GetTransform().Position() == glm::vec3(0.0f);
    EXPECT_GT(atOrigin, 0);
    EXPECT_EQ(static_cast<long long>(log->CountOf(LogLevel::Info, "NOT PLACED")), items->NotPlacedCount());
    EXPECT_EQ(atOrigin, items->NotPlacedCount());
    // The first batch's heart bonus was placed first (the rarer kind), while there was room.
    for (TunnelItem* item : Children()) {
        if (!dynamic_cast<HeartBonus*>(item)) continue;
        EXPECT_NE(item->GetTransform().Position(), glm::vec3(0.0f));
        break;
    }
}

TEST_F(TunnelItemsGeneratorTest, ChanceAboveOneFillsEverySlot) {
    UseTemplates({"GreenRoses"});
    SetRose("GreenRoses", 1.0f, 4);
    TemplateItem<BaseRose>("GreenRoses")->RoseChance = 1.5f;
    items->BuildNewItems(-H / 2, -2 * H);
    EXPECT_EQ(items->ItemCount(), 8);
}

TEST_F(TunnelItemsGeneratorTest, HeartsCardIsReleasedHalfAScreenAboveTheView) {
    level->HeartsCardChance = 1.0f;
    MoveCameraTo(-20.0f);
    items->BuildHeartsCard();
    ASSERT_EQ(items->ItemCount(), 1);
    const glm::vec3 p = items->GetTransform().GetChild(0)->Position();
    EXPECT_FLOAT_EQ(p.y, -20.0f + H / 2 + H / 2);
    EXPECT_GE(p.x, items->ItemMinX());
    EXPECT_LE(p.x, items->ItemMaxX());
    EXPECT_EQ(items->GetTransform().GetChild(0)->GetGameObject().Name(), "HeartsCard");
    level->HeartsCardEnabled = false;
    for (int i = 0; i < 50; ++i) items->BuildHeartsCard();
    EXPECT_EQ(items->ItemCount(), 1) << "a disabled hearts card is never released";
}

TEST_F(TunnelItemsGeneratorTest, ItemsGoBackAtExactlyFourScreensAboveTheView) {
    level->HeartsCardChance = 1.0f;
    items->BuildHeartsCard();  // half a screen above the view: stays
    UseTemplates({"WhiteRoses"});
    SetRose("WhiteRoses", 1.0f, 1);
    items->BuildNewItems(-H / 2, -H);
    std::vector<TunnelItem*> placed = Children();
    ASSERT_EQ(placed.size(), 3u);
    TunnelItem* atLimit = placed[1];
    TunnelItem* justBelow = placed[2];
    atLimit->GetTransform().SetPosition({0.0f, H / 2 + 4 * H, 0.0f});
    justBelow->GetTransform().SetPosition({0.0f, H / 2 + 4 * H - 0.001f, 0.0f});
    UseTemplates({});
    items->BuildNewItems(-H, -2 * H);
    EXPECT_TRUE(atLimit->isPooled);
    EXPECT_FALSE(justBelow->isPooled);
    EXPECT_FALSE(placed[0]->isPooled) << "the hearts card above the view is kept";
}

TEST_F(TunnelItemsGeneratorTest, ClearResourcesGivesEveryItemBack) {
    SetRose("WhiteRoses", 1.0f, 3);
    level->HeartsCardChance = 1.0f;
    items->BuildNewItems(-H / 2, -3 * H);
    items->BuildHeartsCard();
    ASSERT_GT(items->ItemCount(), 0);
    items->ClearResources();
    EXPECT_EQ(items->ItemCount(), 0);
    EXPECT_TRUE(items->LastBatch().empty());
    for (const Pool* pool : pools->Pools()) EXPECT_EQ(pool->IdleCount(), pool->PoolSize()) << pool->PoolName();
}

TEST_F(TunnelItemsGeneratorTest, UtilizeItemReturnsItToItsPool) {
    UseTemplates({"BlueRoses"});
    SetRose("BlueRoses", 1.0f, 1);
    items->BuildNewItems(-H / 2, -H);
    TunnelItem* item = Children().front();
    const Pool* pool = pools->FindPool("BlueRoses");
    const int idle = pool->IdleCount();
    items->UtilizeItem(*item);
    EXPECT_TRUE(item->isPooled);
    EXPECT_EQ(pool->IdleCount(), idle + 1);
    EXPECT_EQ(item->GetTransform().Parent(), &pool->Container()->GetTransform());
}

}  // namespace
