/*
 * Checks how the falling tunnel is laid out, grown, recycled and dressed in a theme. Each test
 * starts from a generator initialised for the ice theme. Most then move the camera, call
 * BuildTunnelNext and read the outcome from the children of the wall and backdrop containers. The
 * camera height decides how far down pieces are added and how far up wall pieces are returned, so
 * the order of camera moves and builds matters. Seams are checked by turning a container's
 * children into sorted vertical spans and comparing neighbours.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Random.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "tunnel/TunnelBackPart.hpp"
#include "tunnel/TunnelWallPart.hpp"
#include "TunnelFixture.hpp"

namespace {

// World heights of a piece's two edges; y grows upwards, so top is the larger value.
struct Span {
    float top, bottom;
};

// The vertical spans of a container's pieces, top first.
template <class Part>
std::vector<Span> Spans(const Transform& container) {
    std::vector<Span> spans;
    for (const Transform* child : container.Children()) {
        const Part* part = child->GetGameObject().template GetComponent<Part>();
        // Size is the full height and the position is the centre: a piece 4.8 high centred at 7.6
        // spans 10 down to 5.2.
        const float h = part->Size().y;
        const float y = child->Position().y;
        spans.push_back({y + h / 2, y - h / 2});
    }
    // Sorting makes neighbours in the vector neighbours in the tunnel, whatever order the
    // container holds its children in.
    std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.top > b.top; });
    return spans;
}

// Pieces meet edge to edge from `top` down to the container's lowest edge, which is
// returned.
template <class Part>
float ExpectContinuous(const Transform& container, float top, const char* what) {
    const std::vector<Span> spans = Spans<Part>(container);
    EXPECT_FALSE(spans.empty()) << what;
    // EXPECT_FALSE lets the function run on, so this return keeps front() and back() off an empty
    // vector.
    if (spans.empty()) return top;
    EXPECT_NEAR(spans.front().top, top, 1e-3f) << what;
    for (std::size_t i = 1; i < spans.size(); ++i) {
        // A gap puts this top below the previous bottom and an overlap puts it above; the
        // two-sided tolerance catches both.
        EXPECT_NEAR(spans[i].top, spans[i - 1].bottom, 1e-3f) << what << ": gap or overlap above piece " << i;
    }
    return spans.back().bottom;
}

class TunnelGeneratorTest : public TunnelFixture {
protected:
    void SetUp() override {
        TunnelFixture::SetUp();
        generator->Init(LevelBackType::Ice);
    }
    // Counts both walls but not the backdrop, whose pieces are not recycled during a fall.
    int Pieces() const { return generator->LeftWall->ChildCount() + generator->RightWall->ChildCount(); }
};

TEST_F(TunnelGeneratorTest, InitLaysOutTheTunnelFromTheScreenWidth) {
    // With W = 5.625 the width is 5.90625, the anchor lines lie at -5.453125 and 5.453125, and the
    // full width is 10.90625.
    EXPECT_FLOAT_EQ(generator->TunnelWidth(), W * 1.05f);
    EXPECT_FLOAT_EQ(generator->TunnelLeftX(), -(2.5f + W * 1.05f / 2));
    EXPECT_FLOAT_EQ(generator->TunnelRightX(), -generator->TunnelLeftX());
    EXPECT_FLOAT_EQ(generator->TunnelFullWidth(), 2 * generator->TunnelRightX());
    EXPECT_FLOAT_EQ(generator->TunnelY(), H) << "building starts half a screen above the view";
}

TEST_F(TunnelGeneratorTest, FirstBuildRunsBothWallsAndTheBackdropWithoutGapsBelowTheView) {
    generator->BuildTunnelNext();
    const float left = ExpectContinuous<TunnelWallPart>(*generator->LeftWall, H, "left wall");
    const float right = ExpectContinuous<TunnelWallPart>(*generator->RightWall, H, "right wall");
    const float back = ExpectContinuous<TunnelBackPart>(*generator->Back, H, "backdrop");
    // View bottom -H/2, built half a screen further: at or below -H, and not a piece more.
    for (float bottom : {left, right, back}) EXPECT_LE(bottom, -H + 1e-4f);
    // The walls have separate cursors, TunnelY for the left and TunnelRightY for the right, each
    // resting on the lowest edge of its own wall.
    EXPECT_FLOAT_EQ(generator->TunnelY(), left);
    EXPECT_FLOAT_EQ(generator->TunnelRightY(), right);
    // A piece is added only while the cursor is above -10, and the tallest is 4.8, so the wall
    // must end above -14.8.
    EXPECT_GT(left, -H - 4.8f - 1e-3f) << "the last piece started above the trigger line";
}

TEST_F(TunnelGeneratorTest, PiecesHangOnTheAnchorLinesRightOnesMirrored) {
    generator->BuildTunnelNext();
    for (Transform* container : {generator->LeftWall, generator->RightWall}) {
        const bool right = container == generator->RightWall;
        for (const Transform* child : container->Children()) {
            const auto* part = child->GetGameObject().GetComponent<TunnelWallPart>();
            const float halfWidth = part->Size().x / 2;
            // The anchor line fixes a piece's outer edge, so pieces of different widths differ in
            // how far they reach into the tunnel.
            const float outer = right ? child->Position().x + halfWidth : child->Position().x - halfWidth;
            EXPECT_NEAR(outer, right ? generator->TunnelRightX() : generator->TunnelLeftX(), 1e-4f);
            EXPECT_EQ(child->LocalScale().x < 0, right) << "only right pieces are mirrored";
            EXPECT_FLOAT_EQ(std::abs(child->LocalScale().x), 1.0f) << "the template's scale magnitude is kept";
        }
    }
    for (const Transform* child : generator->Back->Children()) {
        const auto* part = child->GetGameObject().GetComponent<TunnelBackPart>();
        EXPECT_NEAR(part->Size().x, generator->TunnelFullWidth(), 1e-4f) << "the backdrop spans both anchor lines";
        EXPECT_FLOAT_EQ(child->Position().x, 0.0f);
    }
}

// The flip is the first draw of SetPosition and happens only for a draw above 0.5.
TEST_F(TunnelGeneratorTest, VerticalFlipFollowsTheFirstDraw) {
    GameObject* go = pools->GetObjectFromPool("TunnelWall0", glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
    auto* part = go->GetComponent<TunnelWallPart>();
    int flipped = 0;
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        // The seed is set twice: once to peek at the first draw, then again so that SetPosition
        // receives that same number.
        Random::Seed(seed);
        const float draw = Random::Value();
        Random::Seed(seed);
        // One piece is reused for all the seeds and alternates sides, so the sign of its y scale
        // must be set from the current draw, not toggled from the last result or taken from the
        // side.
        part->SetPosition(-5.0f, seed % 2 ? 1 : -1, 0.0f);
        const glm::vec3 scale = go->GetTransform().LocalScale();
        EXPECT_EQ(scale.y < 0, draw > 0.5f) << "seed " << seed << " draw " << draw;
        EXPECT_FLOAT_EQ(std::abs(scale.y), 1.0f);
        flipped += scale.y < 0;
    }
    // Both outcomes must turn up among the 40 seeds, or one half of the rule would go untested.
    EXPECT_GT(flipped, 0);
    EXPECT_LT(flipped, 40);
}

TEST_F(TunnelGeneratorTest, NoPieceIsAddedWhileTheCursorIsLowEnough) {
    generator->BuildTunnelNext();
    const float y = generator->TunnelY();
    const int leftPieces = generator->LeftWall->ChildCount();
    // The view's bottom minus H/2 exactly on the left cursor: strictly above is needed.
    MoveCameraTo(std::max(y, generator->TunnelRightY()) + H);
    // The camera was placed by the higher of the two cursors, so neither wall may grow. For a
    // higher cursor at -12 the camera stands at -2, the view's bottom at -7 and the trigger line
    // at -12.
    generator->BuildTunnelNext();
    EXPECT_EQ(generator->TunnelY(), y);
    EXPECT_EQ(generator->LeftWall->ChildCount(), leftPieces);
    // The trigger line is now y - 0.01, which leaves the left cursor just above it.
    MoveCameraTo(y + H - 0.01f);
    generator->BuildTunnelNext();
    EXPECT_LT(generator->TunnelY(), y) << "a hair lower and the wall grows";
}

TEST_F(TunnelGeneratorTest, ADropOfSeveralPiecesIsFilledInOneCall) {
    generator->BuildTunnelNext();
    const int before = generator->LeftWall->ChildCount();
    // The trigger line drops to -40. The first build ended above -14.8, so more than 25.2 units
    // are to be filled, which takes at least six pieces of 4.8. The return limit is at 15, above
    // the whole wall, so no piece leaves and the difference in child count is the number added.
    const float cameraY = -3 * H;
    MoveCameraTo(cameraY);
    generator->BuildTunnelNext();
    const float bottom = ExpectContinuous<TunnelWallPart>(*generator->LeftWall, H, "left wall");
    ExpectContinuous<TunnelWallPart>(*generator->RightWall, H, "right wall");
    EXPECT_GE(generator->LeftWall->ChildCount() - before, 6) << "30 units need at least six pieces of at most 4.8";
    EXPECT_LE(bottom, cameraY - H / 2 - H / 2 + 1e-4f);
}

TEST_F(TunnelGeneratorTest, WallPiecesGoBackAtExactlyFourScreensAboveTheView) {
    generator->BuildTunnelNext();
    Transform* atLimit = generator->LeftWall->GetChild(0);
    Transform* justBelow = generator->RightWall->GetChild(0);
    // View top = camera y + H/2 = 8 - 4H, so the limit is exactly y = 8.
    MoveCameraTo(8.0f - 4 * H - H / 2);
    atLimit->SetPosition({atLimit->Position().x, 8.0f, 0.0f});
    justBelow->SetPosition({justBelow->Position().x, 7.999f, 0.0f});
    // The limit is inclusive: the piece at 8 goes back while the one at 7.999 stays.
    generator->BuildTunnelNext();
    // A discarded piece is idle, or already handed out again for the wall below (the
    // pool gives the piece returned last first), so it has left its place either way.
    const auto discarded = [](const Transform* t) {
        return t->GetGameObject().GetComponent<TunnelWallPart>()->isPooled || t->Position().y < 7.0f;
    };
    EXPECT_TRUE(discarded(atLimit));
    EXPECT_FALSE(discarded(justBelow));
    // An exact comparison, because a piece that stays must not be repositioned at all.
    EXPECT_EQ(justBelow->Position().y, 7.999f);
    EXPECT_GT(generator->Back->ChildCount(), 0) << "backdrop pieces stay until the level is cleared";
}

TEST_F(TunnelGeneratorTest, BackdropMovesByFourFifthsOfTheFall) {
    generator->BuildTunnelNext();
    const float backY = generator->TunnelBackY();
    // The cursor has to move along with the container, or the next backdrop piece would be laid
    // 0.8 away from the edge of the last one.
    generator->MoveTunnelBack(-1.0f);
    EXPECT_FLOAT_EQ(generator->Back->Position().y, -0.8f);
    EXPECT_FLOAT_EQ(generator->TunnelBackY(), backY - 0.8f);
    ExpectContinuous<TunnelBackPart>(*generator->Back, H - 0.8f, "backdrop after the move");
    generator->Init(LevelBackType::Ice);
    EXPECT_EQ(generator->Back->LocalPosition(), glm::vec3(0.0f)) << "Init puts the backdrop back";
}

TEST_F(TunnelGeneratorTest, ClearResourcesLeavesEveryPieceIdleInItsPool) {
    generator->BuildTunnelNext();
    // At -80 the return limit is -35, so the pieces of the first build are past it. ClearResources
    // thus runs after some copies have already been returned and others are in play.
    MoveCameraTo(-8 * H);
    generator->BuildTunnelNext();
    generator->ClearResources();
    EXPECT_EQ(generator->LeftWall->ChildCount(), 0);
    EXPECT_EQ(generator->RightWall->ChildCount(), 0);
    EXPECT_EQ(generator->Back->ChildCount(), 0);
    for (const char* name : {"TunnelWall0", "TunnelWall1", "TunnelWall2", "TunnelBackParts"}) {
        const Pool* pool = pools->FindPool(name);
        // Equal counts mean that no copy is still out, including copies a pool may have added
        // while growing.
        EXPECT_EQ(pool->IdleCount(), pool->PoolSize()) << name;
    }
}

TEST_F(TunnelGeneratorTest, UnknownThemesUseTheIceLists) {
    const struct {
        LevelBackType theme;
        std::size_t art;
    } cases[] = {{LevelBackType::NoBack, 0},  {LevelBackType::Ice, 0},     {LevelBackType::Grass, 1},
                 {LevelBackType::Rocks, 2},   {LevelBackType::Dungeon, 3}, {LevelBackType::DryHills, 4},
                 {static_cast<LevelBackType>(7), 0}};
    for (const auto& c : cases) {
        // Addresses are compared, so the very entry of Themes is required, not one with equal
        // contents.
        EXPECT_EQ(&generator->ThemeOf(c.theme), &generator->Themes[c.art]) << static_cast<int>(c.theme);
    }
}

TEST_F(TunnelGeneratorTest, TheLevelsThemePicksThePictures) {
    generator->Init(LevelBackType::Dungeon);
    generator->BuildTunnelNext();
    for (const Transform* child : generator->LeftWall->Children()) {
        const auto* part = child->GetGameObject().GetComponent<TunnelWallPart>();
        const auto& walls = generator->ThemeOf(LevelBackType::Dungeon).walls;
        const std::string pool = part->poolName;
        // The last character of the pool name is the shape's index, so "TunnelWall2" gives 2. This
        // works for single-digit indices.
        const std::size_t index = static_cast<std::size_t>(pool.back() - '0');
        EXPECT_EQ(part->Renderer->GetSprite(), walls[index]) << "the picture of the shape's own index";
    }
}

// What a level rasterises ahead is what its pooled pieces show: after a level of one
// theme, the idle pieces show the next level's theme, not the last one's.
TEST_F(TunnelGeneratorTest, IdlePiecesShowTheThemeOfTheLevelBeingPrepared) {
    generator->Init(LevelBackType::Grass);
    generator->BuildTunnelNext();
    // The grass pieces go back still showing grass. No build follows the second Init, so Init
    // itself must change the pictures of the idle copies.
    generator->ClearResources();
    generator->Init(LevelBackType::Dungeon);
    int checked = 0;
    for (std::size_t i = 0; i < generator->TunnelWallIds.size(); ++i) {
        // Idle copies are children of their pool's container, which is how they are reached
        // without taking them out.
        for (const Transform* copy : pools->FindPool(generator->TunnelWallIds[i])->Container()->GetTransform().Children()) {
            EXPECT_EQ(copy->GetGameObject().GetComponent<TunnelWallPart>()->Renderer->GetSprite(), generator->ThemeOf(LevelBackType::Dungeon).walls[i]);
            ++checked;
        }
    }
    for (const Transform* copy : pools->FindPool("TunnelBackParts")->Container()->GetTransform().Children()) {
        const Sprite* shown = copy->GetGameObject().GetComponent<TunnelBackPart>()->Renderer->GetSprite();
        const auto& backs = generator->ThemeOf(LevelBackType::Dungeon).backs;
        // A wall picture is tied to its shape's index, but a backdrop piece may show any picture
        // from the theme's list.
        EXPECT_NE(std::find(backs.begin(), backs.end(), shown), backs.end());
        ++checked;
    }
    // Guards against the loops passing because the containers were empty.
    EXPECT_GT(checked, 10);
}

// A level's worth of fall keeps a bounded tunnel: old pieces go back as new ones come.
TEST_F(TunnelGeneratorTest, LongFallKeepsTheWallContinuousAndBounded) {
    generator->BuildTunnelNext();
    int peak = 0;
    // Small steps imitate a real fall: 400 units, or 40 screens, at 0.2 a frame.
    for (float y = 0.0f; y > -400.0f; y -= 0.2f) {
        MoveCameraTo(y);
        generator->BuildTunnelNext();
        peak = std::max(peak, Pieces());
    }
    // The first pieces have been returned by now, so the wall no longer starts at H and its
    // present top is taken as the starting point.
    const std::vector<Span> spans = Spans<TunnelWallPart>(*generator->LeftWall);
    ExpectContinuous<TunnelWallPart>(*generator->LeftWall, spans.front().top, "left wall after the fall");
    // Without recycling, 400 units would need at least 83 pieces of 4.8 in each wall, far beyond
    // this bound for both together.
    EXPECT_LT(peak, 40);
    EXPECT_FALSE(log->Contains(LogLevel::Info, "Growing pool TunnelWall0. New size: 19"));
}

}  // namespace
