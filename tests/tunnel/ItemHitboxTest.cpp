#include <algorithm>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "platform/physics/Collider2D.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "tunnel/items/BaseBonus.hpp"
#include "tunnel/items/BaseCard.hpp"
#include "tunnel/items/BaseRose.hpp"
#include "TunnelFixture.hpp"

namespace {

struct Extent {
    glm::vec2 min{std::numeric_limits<float>::max()};
    glm::vec2 max{std::numeric_limits<float>::lowest()};
    glm::vec2 Size() const { return max - min; }
};

Extent WorldExtent(const Collider2D& collider) {
    Extent extent;
    std::vector<glm::vec2> loop;
    for (int i = 0; i < collider.OutlineCount(); ++i) {
        collider.WorldOutline(i, loop, 64);
        for (const glm::vec2 p : loop) {
            extent.min = glm::min(extent.min, p);
            extent.max = glm::max(extent.max, p);
        }
    }
    return extent;
}

SpriteRenderer* PictureOf(TunnelItem& item) {
    if (auto* rose = dynamic_cast<BaseRose*>(&item)) return rose->Renderer;
    if (auto* card = dynamic_cast<BaseCard*>(&item)) return card->Renderer;
    if (auto* bonus = dynamic_cast<BaseBonus*>(&item)) return bonus->Renderer;
    return nullptr;
}

// The picture's size in the world, upright, as the player sees it at rest.
glm::vec2 PictureSize(const SpriteRenderer& picture) {
    return picture.LocalBounds().Size() * glm::vec2(glm::abs(picture.GetTransform().LossyScale()));
}

// Whether a point lies inside one of the collider's convex world outlines.
bool Covers(const Collider2D& collider, glm::vec2 point) {
    std::vector<glm::vec2> loop;
    for (int i = 0; i < collider.OutlineCount(); ++i) {
        collider.WorldOutline(i, loop);
        bool inside = true;
        for (std::size_t k = 0; k < loop.size() && inside; ++k) {
            const glm::vec2 a = loop[k];
            const glm::vec2 b = loop[(k + 1) % loop.size()];
            const glm::vec2 edge = b - a;
            const glm::vec2 toPoint = point - a;
            inside = edge.x * toPoint.y - edge.y * toPoint.x >= 0.0f;  // counter-clockwise loops
        }
        if (inside) return true;
    }
    return false;
}

// Each item kind's trigger against its own picture, both sides measured in the world on
// a copy sized for play: cards must be overlapped visibly before they hit, roses and
// bonuses reach a little beyond their picture so that a near miss still collects.
struct TriggerCase {
    const char* pool;
    float least;
    float most;
};

void PrintTo(const TriggerCase& triggerCase, std::ostream* out) { *out << triggerCase.pool; }

constexpr float CardMost = 0.8f;
constexpr float PickupLeast = 1.1f;
constexpr float PickupMost = 1.2f;
// Float rounding of the world sizes, far below a pixel.
constexpr float Rounding = 1e-4f;

class ItemTrigger : public TunnelFixture, public ::testing::WithParamInterface<TriggerCase> {
protected:
    void SetUp() override {
        TunnelFixture::SetUp();
        item = TakeItem(GetParam().pool);
        ASSERT_NE(item, nullptr);
        item->Init(0.0f, -3.0f);
        picture = PictureOf(*item);
        ASSERT_NE(picture, nullptr);
        trigger = item->GetComponent<Collider2D>();
        ASSERT_NE(trigger, nullptr);
    }
    TunnelItem* item = nullptr;
    const SpriteRenderer* picture = nullptr;
    const Collider2D* trigger = nullptr;
};

TEST_P(ItemTrigger, ReachesTheRightShareOfItsPicture) {
    const glm::vec2 share = WorldExtent(*trigger).Size() / PictureSize(*picture);
    for (const float axis : {share.x, share.y}) {
        EXPECT_GE(axis, GetParam().least - Rounding) << "trigger width, height / picture's: " << share.x << ", " << share.y;
        EXPECT_LE(axis, GetParam().most + Rounding) << "trigger width, height / picture's: " << share.x << ", " << share.y;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ItemTrigger,
    ::testing::Values(TriggerCase{"SpadesCards", 0.6f, CardMost}, TriggerCase{"ClubsCards", 0.6f, CardMost},
                      TriggerCase{"HeartsCards", 0.6f, CardMost}, TriggerCase{"DiamondsCards", 0.5f, CardMost},
                      TriggerCase{"FallingHeartsCards", 0.5f, CardMost},
                      TriggerCase{"WhiteRoses", PickupLeast, PickupMost}, TriggerCase{"GreenRoses", PickupLeast, PickupMost},
                      TriggerCase{"BlueRoses", PickupLeast, PickupMost}, TriggerCase{"PurpleRoses", PickupLeast, PickupMost},
                      TriggerCase{"OrangeRoses", PickupLeast, PickupMost}, TriggerCase{"RedRoses", PickupLeast, PickupMost},
                      TriggerCase{"HeartBonuses", PickupLeast, PickupMost},
                      TriggerCase{"ClockBonuses", PickupLeast, PickupMost},
                      TriggerCase{"UmbrellaBonuses", PickupLeast, PickupMost},
                      TriggerCase{"BubbleBonuses", PickupLeast, PickupMost},
                      TriggerCase{"TeapotBonuses", PickupLeast, PickupMost},
                      TriggerCase{"PotionBonuses", PickupLeast, PickupMost},
                      TriggerCase{"SweetBonuses", PickupLeast, PickupMost}),
    [](const auto& info) { return std::string(info.param.pool); });

// A spinning card turns its picture under a trigger that does not turn; every pose of the
// picture covers the circle on its shorter side, so the trigger keeps within that
// circle's share.
using SpinningCardTrigger = ItemTrigger;

TEST_P(SpinningCardTrigger, StaysInsideEveryPose) {
    const glm::vec2 size = PictureSize(*picture);
    const Extent extent = WorldExtent(*trigger);
    EXPECT_LE(std::max(extent.Size().x, extent.Size().y), std::min(size.x, size.y) * CardMost + Rounding);
}

INSTANTIATE_TEST_SUITE_P(Spinners, SpinningCardTrigger,
                         ::testing::Values(TriggerCase{"DiamondsCards", 0.0f, CardMost},
                                           TriggerCase{"FallingHeartsCards", 0.0f, CardMost}),
                         [](const auto& info) { return std::string(info.param.pool); });

// Points of her picture, in its own pixels (100 x 140 from the top left), and whether her
// trigger covers them: her head, body and legs do; the flared hem, the outstretched arms
// and the empty corners of the picture do not.
struct OutlinePoint {
    const char* name;
    glm::vec2 pixel;
    bool covered;
};

void PrintTo(const OutlinePoint& point, std::ostream* out) { *out << point.name; }

class HerTrigger : public GameFixture, public ::testing::WithParamInterface<OutlinePoint> {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        StartLevel();
        mirel = manager->Mirel;
    }
    // A point of her picture in the world.
    glm::vec2 PicturePoint(glm::vec2 pixel) const {
        const Rect bounds = mirel->Renderer->Bounds();
        return {bounds.XMin() + pixel.x / 100.0f * bounds.width, bounds.YMax() - pixel.y / 140.0f * bounds.height};
    }
    Mirel* mirel = nullptr;
};

TEST_P(HerTrigger, FollowsHerBodyAndHead) {
    const Collider2D* trigger = mirel->GetComponent<Collider2D>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_EQ(Covers(*trigger, PicturePoint(GetParam().pixel)), GetParam().covered);
}

INSTANTIATE_TEST_SUITE_P(Points, HerTrigger,
                         ::testing::Values(OutlinePoint{"Face", {50, 57}, true},
                                           OutlinePoint{"HairOverTheFace", {50, 38}, true},
                                           OutlinePoint{"Bodice", {50, 80}, true},
                                           OutlinePoint{"MiddleOfTheSkirt", {50, 100}, true},
                                           OutlinePoint{"LeftKnee", {44, 120}, true},
                                           OutlinePoint{"RightFoot", {58, 131}, true},
                                           OutlinePoint{"LeftHand", {16, 66}, false},
                                           OutlinePoint{"RightHand", {84, 64}, false},
                                           OutlinePoint{"LeftHemFlare", {27, 106}, false},
                                           OutlinePoint{"RightHemFlare", {73, 106}, false},
                                           OutlinePoint{"BesideHerLegs", {25, 128}, false},
                                           OutlinePoint{"CornerAboveHerHead", {12, 12}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
