#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "foundation/PlayerData.hpp"
#include "platform/app/Application.hpp"
#include "platform/core/AppContext.hpp"
#include "platform/store/MemoryPrefsStore.hpp"
#include "platform/store/Prefs.hpp"
#include "scenes/GameScene.hpp"
#include "services/GameSceneName.hpp"
#include "support/TempDir.hpp"

namespace {

constexpr int Frames = 1200;

AppOptions SeededGame(const std::filesystem::path& report) {
    AppOptions options;
    options.headless = true;
    options.frames = Frames;
    options.seedGiven = true;
    options.seed = 1;
    options.scene = GameSceneName;
    options.autoplay = true;
    options.report = report.string();
    return options;
}

nlohmann::json ReadReport(const std::string& path) {
    std::ifstream file(path);
    nlohmann::json report = nlohmann::json::parse(file, nullptr, false);
    // The only part of a report that is measured rather than played.
    if (report.is_object()) report.erase("frameTimes");
    return report;
}

// One whole seeded game in the current context; its report.
nlohmann::json PlaySeededGame(const std::filesystem::path& report) {
    const AppOptions options = SeededGame(report);
    Application app(options);
    EXPECT_EQ(app.Run(), 0) << report;
    return ReadReport(options.report);
}

// Whole seeded games played one after another in one process, on one installation whose
// tutorial has been seen, so each game starts its level on the same frame. What the first
// game stores (its theme above all) must not change how the next one plays.
class RepeatedGamesTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterGameScene();
        Prefs::Install(std::make_unique<MemoryPrefsStore>());
        PlayerData::SetTutorialShowed(true);
    }

    nlohmann::json Play(const std::string& name) { return PlaySeededGame(folder / (name + ".json")); }

    TempDir folder;
};

TEST_F(RepeatedGamesTest, TheSecondGameOfAProcessPlaysLikeTheFirst) {
    const nlohmann::json first = Play("first");
    ASSERT_NE(PlayerData::CurrentBackType(), LevelBackType::NoBack) << "the first game stored its theme";
    const nlohmann::json second = Play("second");
    ASSERT_TRUE(first.contains("stateHash") && second.contains("stateHash"));
    EXPECT_EQ(second["stateHash"], first["stateHash"]);
    EXPECT_EQ(second["heroine"], first["heroine"]);
    EXPECT_EQ(second["collected"], first["collected"]);
    EXPECT_EQ(second["score"], first["score"]);
}

// Apps each in an AppContext of their own: each is a fresh installation (the first
// play's tutorial included) with its own clock, random numbers, screen, input and
// managers, whatever the process ran before or runs beside it.
class SeparateAppsTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterGameScene(); }

    // One whole game in a new app; its report.
    nlohmann::json PlayAlone(const std::string& name) {
        AppContext context;
        AppContext::Use inApp(context);
        return PlaySeededGame(folder / (name + ".json"));
    }

    TempDir folder;
};

TEST_F(SeparateAppsTest, TwoAppsOneAfterTheOtherPlayTheSameGame) {
    const nlohmann::json first = PlayAlone("first");
    const nlohmann::json second = PlayAlone("second");
    ASSERT_TRUE(first.contains("stateHash")) << first.dump();
    EXPECT_EQ(first["level"], 1) << "the first app's progress stayed in its own store";
    EXPECT_EQ(second, first);
}

TEST_F(SeparateAppsTest, TwoLiveAppsTakingTurnsFrameByFramePlayAsOneAloneDoes) {
    const nlohmann::json alone = PlayAlone("alone");
    AppContext left, right;
    std::unique_ptr<Application> leftApp, rightApp;
    {
        AppContext::Use inApp(left);
        leftApp = std::make_unique<Application>(SeededGame(folder / "left.json"));
        ASSERT_TRUE(leftApp->Begin());
    }
    {
        AppContext::Use inApp(right);
        rightApp = std::make_unique<Application>(SeededGame(folder / "right.json"));
        ASSERT_TRUE(rightApp->Begin());
    }
    bool leftRuns = true, rightRuns = true;
    while (leftRuns || rightRuns) {
        {
            AppContext::Use inApp(left);
            leftRuns = leftApp->RunFrame();
        }
        AppContext::Use inApp(right);
        rightRuns = rightApp->RunFrame();
    }
    EXPECT_EQ(leftApp->FramesRun(), Frames);
    EXPECT_EQ(rightApp->FramesRun(), Frames);
    // Each app ends in its own context, as it began.
    for (auto [context, app] : {std::pair{&left, &leftApp}, std::pair{&right, &rightApp}}) {
        AppContext::Use inApp(*context);
        EXPECT_EQ((*app)->End(), 0);
        app->reset();
    }
    EXPECT_EQ(ReadReport((folder / "left.json").string()), alone);
    EXPECT_EQ(ReadReport((folder / "right.json").string()), alone);
}

} // namespace
