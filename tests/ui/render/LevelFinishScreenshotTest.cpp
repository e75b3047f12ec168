// A won level and the way into the next, as SDL's renderer draws it (offscreen driver,
// a small window): from the frame the finish marker enters the view to the next level's
// first steered frame, she is never out of the picture for more than 0.2 s (in the
// tunnel, on the level-completed popup, or on the card between the levels), and no
// frame changes more than half the screen from the one before it.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gameplay/GameManager.hpp"
#include "gameplay/LevelParams.hpp"
#include "gameplay/LevelsManager.hpp"
#include "heroine/Mirel.hpp"
#include "hud/FinishLine.hpp"
#include "platform/app/Application.hpp"
#include "platform/core/AppContext.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/core/Screen.hpp"
#include "platform/core/Time.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "scenes/GameScene.hpp"
#include "support/Screenshot.hpp"
#include "support/TempDir.hpp"

namespace {

// A level this short is won a few seconds into play.
constexpr float ShortLevel = 24.0f;
constexpr int Frames = 1300;
constexpr int MaxFramesWithoutHer = 12;  // 0.2 s at 60 frames a second
// A pixel has changed when a channel moves by more than this: a fade of a few frames
// moves each pixel less per frame; a cut moves it all at once.
constexpr int ChangedChannel = 24;

struct Timeline {
    std::int64_t finishEntered = -1;
    std::int64_t firstSteered = -1;
    std::vector<std::int64_t> framesWithoutHer;
};
Timeline timeline;

bool OnScreen(const Rect& r) {
    return r.x < Screen::Width() && r.y < Screen::Height() && r.x + r.width > 0 && r.y + r.height > 0;
}

bool ImageShown(const std::string& name) {
    GameObject* object = Scene::Current()->Find(name);
    if (!object || !object->ActiveInHierarchy()) return false;
    auto* image = object->GetComponent<Image>();
    return image && image->GetColor().a * image->GroupAlpha() > 0.1f && OnScreen(image->GetRectTransform()->ScreenRect());
}

bool HeroineShown(const GameManager& manager) {
    if (manager.Mirel && manager.Mirel->GetGameObject().ActiveInHierarchy()) {
        auto* body = manager.Mirel->GetComponent<SpriteRenderer>();
        const Camera* camera = Camera::Main();
        if (body && camera && body->GetColor().a > 0.1f) {
            const glm::vec2 centre(camera->GetTransform().Position());
            const glm::vec2 half = camera->ViewSize() * 0.5f;
            const Rect b = body->Bounds();
            if (b.x < centre.x + half.x && b.x + b.width > centre.x - half.x && b.y < centre.y + half.y &&
                b.y + b.height > centre.y - half.y) {
                return true;
            }
        }
    }
    return ImageShown("Portrait") || ImageShown("Figure");
}

// Notes, frame by frame, where the sequence stands and whether she is in the picture.
class FinishWatcher : public Component {
public:
    void Update() override {
        GameManager* manager = GameManager::Instance();
        const std::int64_t frame = Time::FrameCount();
        if (timeline.finishEntered < 0 && manager->FinishLine && manager->FinishLine->GetGameObject().ActiveInHierarchy() &&
            manager->IsGamePlaying()) {
            const Rect marker = manager->FinishLine->Transform->ScreenRect();
            if (marker.y + marker.height > 0 && marker.y < Screen::Height()) timeline.finishEntered = frame;
        }
        if (manager->GameState == GameState::Finished) won = true;
        if (timeline.finishEntered < 0 || timeline.firstSteered >= 0) return;
        if (won && manager->IsGamePlaying()) {
            timeline.firstSteered = frame;
            return;
        }
        if (!HeroineShown(*manager)) timeline.framesWithoutHer.push_back(frame);
    }

private:
    bool won = false;
};

void BuildShortLevels(Scene& scene) {
    BuildGameScene(scene);
    auto* levels = scene.FindObjectOfType<LevelsManager>();
    levels->DefaultLevelParams->LevelLength = ShortLevel;
    for (LevelParams* special : levels->SpecialLevelParams) special->LevelLength = ShortLevel;
    scene.CreateGameObject("Finish Watcher")->AddComponent<FinishWatcher>();
}

// Each run is an app of its own on a fresh installation (the tutorial, level 1), so two
// runs play alike.
int RunFinish(std::vector<ScreenshotRequest> shots) {
    AppContext context;
    AppContext::Use inApp(context);
    const TempDir store;
    AppOptions options;
    options.dataDir = store.Path().string();
    options.headless = true;
    options.frames = Frames;
    options.seedGiven = true;
    options.autoplay = true;
    options.width = 270;
    options.height = 480;
    options.scene = "game-short-finish";
    options.screenshots = std::move(shots);
    Application app(options);
    return app.Run();
}

// The share of pixels that changed clearly between two pictures.
double ChangedShare(const Picture& a, const Picture& b) {
    long changed = 0;
    for (int y = 0; y < a.Height(); ++y) {
        for (int x = 0; x < a.Width(); ++x) {
            const Rgb p = a.Pixel(x, y), q = b.Pixel(x, y);
            if (std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)}) > ChangedChannel) ++changed;
        }
    }
    return static_cast<double>(changed) / (static_cast<double>(a.Width()) * a.Height());
}

// The longest run of consecutive frames in the list.
int LongestRun(const std::vector<std::int64_t>& frames) {
    int longest = 0, run = 0;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        run = i > 0 && frames[i] == frames[i - 1] + 1 ? run + 1 : 1;
        longest = std::max(longest, run);
    }
    return longest;
}

class LevelFinishScreenshotTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir = ScreenshotFolder("level_finish");
        SceneManager::Register("game-short-finish", BuildShortLevels);
        // A run before the one photographed finds where the sequence falls; the
        // photographed run is photographed with a margin and judged by its own timeline.
        exitCodes += RunFinish({});
        scouted = timeline;
        if (scouted.finishEntered < 0 || scouted.firstSteered < 0) return;
        for (std::int64_t f = std::max<std::int64_t>(1, scouted.finishEntered - Margin);
             f <= std::min<std::int64_t>(Frames, scouted.firstSteered + Margin); ++f) {
            shots.push_back({f, Path(f)});
        }
        timeline = {};
        exitCodes += RunFinish(shots);
        watched = timeline;
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(dir); }
    static std::string Path(std::int64_t frame) { return (dir / ("frame_" + std::to_string(frame) + ".png")).string(); }

    static inline std::filesystem::path dir;
    static inline int exitCodes = 0;
    static inline Timeline scouted;
    static inline Timeline watched;
    static inline std::vector<ScreenshotRequest> shots;
    // Frames photographed before and after the scouted sequence.
    static constexpr std::int64_t Margin = 240;
};

TEST_F(LevelFinishScreenshotTest, ThePhotographedRunWinsAndPlaysTheNextLevel) {
    ASSERT_EQ(exitCodes, 0);
    ASSERT_GE(watched.finishEntered, 0) << "the finish marker came into view";
    ASSERT_GT(watched.firstSteered, watched.finishEntered) << "the next level was played";
    ASSERT_FALSE(shots.empty());
    EXPECT_LE(shots.front().frame, watched.finishEntered) << "every frame of the sequence was photographed";
    EXPECT_GE(shots.back().frame, watched.firstSteered);
}

// Two games in one process, the second drawn through the offscreen driver: neither the
// first one's stored progress nor the drawing changes how the second plays.
TEST_F(LevelFinishScreenshotTest, ThePhotographedRunPlaysLikeTheRunBeforeIt) {
    ASSERT_GE(scouted.finishEntered, 0);
    EXPECT_EQ(watched.finishEntered, scouted.finishEntered);
    EXPECT_EQ(watched.firstSteered, scouted.firstSteered);
}

TEST_F(LevelFinishScreenshotTest, SheIsNeverOutOfThePictureForMoreThanAFifthOfASecond) {
    ASSERT_GE(watched.firstSteered, 0);
    EXPECT_LE(LongestRun(watched.framesWithoutHer), MaxFramesWithoutHer);
}

TEST_F(LevelFinishScreenshotTest, NoFrameChangesMoreThanHalfTheScreen) {
    ASSERT_GE(watched.firstSteered, 0);
    ASSERT_FALSE(shots.empty());
    ASSERT_LE(shots.front().frame, watched.finishEntered);
    ASSERT_GE(shots.back().frame, watched.firstSteered);
    double worst = 0.0;
    std::int64_t worstFrame = -1;
    for (std::int64_t f = watched.finishEntered + 1; f <= watched.firstSteered; ++f) {
        const Picture before(Path(f - 1)), after(Path(f));
        ASSERT_TRUE(before.Valid() && after.Valid()) << "frame " << f;
        const double share = ChangedShare(before, after);
        if (share > worst) {
            worst = share;
            worstFrame = f;
        }
    }
    EXPECT_LE(worst, 0.5) << "frame " << worstFrame;
}

} // namespace
