// The bonuses as SDL's renderer draws them (offscreen driver), each against the same
// seeded moment of play without a bonus.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "foundation/PlayerData.hpp"
#include "gameplay/GameManager.hpp"
#include "heroine/Mirel.hpp"
#include "platform/core/Scene.hpp"
#include "platform/physics/Collider2D.hpp"
#include "platform/core/SceneManager.hpp"
#include "scenes/GameScene.hpp"
#include "support/Screenshot.hpp"
#include "ui/InterfaceAutoplay.hpp"
#include "tunnel/items/BubbleBonus.hpp"
#include "tunnel/items/ClockBonus.hpp"
#include "tunnel/items/TeapotBonus.hpp"
#include "tunnel/items/UmbrellaBonus.hpp"

namespace {

// The interface's autoplay presses play and the tutorial's pages; play is under way by
// ActionFrame. A bubble of 0.6 seconds given then bursts on frame 236.
constexpr int ActionFrame = 200;
constexpr int ShotFrame = 250;
constexpr int BurstFrame = 242;

// Runs `action` on her on game frame ActionFrame (counted from the scene's first frame).
// From then on she touches nothing in any of the runs compared, so no card or rose makes
// them differ by more than the bonus's look (a lost life's flash, a floating score).
class AtActionFrame : public Component {
public:
    std::function<void(Mirel&)> action;
    void Update() override {
        GameManager* manager = GameManager::Instance();
        if (++frame != ActionFrame) return;
        if (manager->Mirel) manager->Mirel->GetComponent<Collider2D>()->SetEnabled(false);
        if (!action) return;
        EXPECT_TRUE(manager->IsGamePlaying() && manager->Mirel) << "play has begun";
        if (manager->Mirel) action(*manager->Mirel);
    }

private:
    int frame = 0;
};

// The game, started through its screens as a player would, without steering.
void BuildGameDoing(Scene& scene, std::function<void(Mirel&)> action) {
    BuildGameScene(scene);
    GameObject* player = scene.CreateGameObject("Player");
    player->AddComponent<InterfaceAutoplay>();
    player->AddComponent<AtActionFrame>()->action = std::move(action);
}

// A bonus of the kind; with no time it still runs when the picture is taken.
template <class Kind>
void BuildGameWith(Scene& scene, float time, float effectValue) {
    auto* bonus = scene.CreateGameObject(std::string(EnumName(Kind().Type())))->AddComponent<Kind>();
    bonus->BonusTime = time;
    bonus->BonusEffectValue = effectValue;
    bonus->GetGameObject().SetActive(false);
    BuildGameDoing(scene, [bonus](Mirel& mirel) { mirel.ActivateBonus(*bonus); });
}

struct Box {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1, count = 0;
    int Width() const { return right - left + 1; }
    int Height() const { return bottom - top + 1; }
};

// The pixels that differ clearly between two pictures; none when either is missing.
Box Difference(const Picture& a, const Picture& b) {
    Box box;
    if (!a.Valid() || !b.Valid()) return box;
    for (int y = 0; y < a.Height(); ++y) {
        for (int x = 0; x < a.Width(); ++x) {
            const Rgb p = a.Pixel(x, y), q = b.Pixel(x, y);
            if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) < 24) continue;
            box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x), std::max(box.bottom, y),
                   box.count + 1};
        }
    }
    return box;
}

// Mean blue over mean red: lower is warmer.
double Coolness(const Picture& p) {
    double red = 0, blue = 0;
    for (int y = 0; y < p.Height(); y += 4) {
        for (int x = 0; x < p.Width(); x += 4) {
            red += p.Pixel(x, y).r;
            blue += p.Pixel(x, y).b;
        }
    }
    return blue / std::max(red, 1.0);
}

class BonusLooksScreenshotTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir = ScreenshotFolder("bonus_looks");
        RegisterGameScene();
        SceneManager::Register("game-bubble", [](Scene& s) { BuildGameWith<BubbleBonus>(s, 0.0f, 1.0f); });
        SceneManager::Register("game-plain", [](Scene& s) { BuildGameDoing(s, nullptr); });
        SceneManager::Register("game-bubble-burst", [](Scene& s) { BuildGameWith<BubbleBonus>(s, 0.6f, 1.0f); });
        SceneManager::Register("game-umbrella", [](Scene& s) { BuildGameWith<UmbrellaBonus>(s, 0.0f, 0.5f); });
        SceneManager::Register("game-teapot", [](Scene& s) { BuildGameWith<TeapotBonus>(s, 0.0f, 1.7f); });
        SceneManager::Register("game-clock", [](Scene& s) { BuildGameWith<ClockBonus>(s, 0.0f, 1.0f); });
        SceneManager::Register("game-roses", [](Scene& s) {
            BuildGameDoing(s, [](Mirel& mirel) { mirel.PlayCheshirRosesActivationEffect(); });
        });
        // Every game compared starts straight from the main screen, without the tutorial
        // of an installation's first play.
        PlayerData::SetTutorialShowed(true);
        exitCodes += RunSceneForScreenshots("game-plain", ShotFrame, {{BurstFrame, Path("Game-burst")}, {ShotFrame, Path("Game")}});
        for (const char* scene : {"game-bubble", "game-umbrella", "game-teapot", "game-clock", "game-roses"}) {
            exitCodes += RunSceneForScreenshots(scene, ShotFrame, {{ShotFrame, Path(scene)}});
        }
        exitCodes += RunSceneForScreenshots("game-bubble-burst", BurstFrame, {{BurstFrame, Path("game-bubble-burst")}});
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(dir); }
    static std::string Path(const std::string& scene) { return (dir / (scene + ".png")).string(); }

    static inline std::filesystem::path dir;
    static inline int exitCodes = 0;
};

TEST_F(BonusLooksScreenshotTest, TheBubbleEnclosesHerAndChangesNothingElse) {
    ASSERT_EQ(exitCodes, 0);
    const Picture plain(Path("Game")), bubble(Path("game-bubble"));
    ASSERT_TRUE(plain.Valid() && bubble.Valid());
    const Box changed = Difference(plain, bubble);
    // She is 1.4 world units wide at 96 pixels a unit; the bubble is twice her width.
    EXPECT_GT(changed.count, 4000) << "the bubble shows";
    EXPECT_LT(changed.Width(), 300) << "and only around her";
    EXPECT_LT(changed.Height(), 300);
}

// Both effects are bounded by her: the burst rim flies a little past the bubble, the
// wreath is about three of her widths across.
TEST_F(BonusLooksScreenshotTest, TheBubbleBurstsAroundHer) {
    ASSERT_EQ(exitCodes, 0);
    const Box changed = Difference(Picture(Path("Game-burst")), Picture(Path("game-bubble-burst")));
    EXPECT_GT(changed.count, 3000);
    EXPECT_LT(changed.Width(), 440);
}

TEST_F(BonusLooksScreenshotTest, TheRoseWreathOpensAroundHer) {
    ASSERT_EQ(exitCodes, 0);
    const Box changed = Difference(Picture(Path("Game")), Picture(Path("game-roses")));
    EXPECT_GT(changed.count, 4000);
    EXPECT_LT(changed.Width(), 500);
}

TEST_F(BonusLooksScreenshotTest, TheUmbrellaOpensOverHer) {
    ASSERT_EQ(exitCodes, 0);
    const Picture plain(Path("Game")), umbrella(Path("game-umbrella"));
    ASSERT_TRUE(umbrella.Valid());
    EXPECT_GT(Difference(plain, umbrella).count, 2000);
}

TEST_F(BonusLooksScreenshotTest, TheTeapotStreaksAndBlursHerFall) {
    ASSERT_EQ(exitCodes, 0);
    EXPECT_GT(Difference(Picture(Path("Game")), Picture(Path("game-teapot"))).count, 2000);
}

TEST_F(BonusLooksScreenshotTest, TheClockWarmsTheWholeWorld) {
    ASSERT_EQ(exitCodes, 0);
    const Picture plain(Path("Game")), clock(Path("game-clock"));
    ASSERT_TRUE(clock.Valid());
    EXPECT_LT(Coolness(clock), Coolness(plain) * 0.8);
}

} // namespace
