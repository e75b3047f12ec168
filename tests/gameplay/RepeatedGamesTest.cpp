#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "foundation/PlayerData.hpp"
#include "platform/app/Application.hpp"
#include "platform/store/MemoryPrefsStore.hpp"
#include "platform/store/Prefs.hpp"
#include "scenes/GameScene.hpp"
#include "services/GameSceneName.hpp"
#include "support/TempDir.hpp"

namespace {

// Whole seeded games played one after another in one process, on one installation whose
// tutorial has been seen, so each game starts its level on the same frame. What the first
// game stores (its theme above all) must not change how the next one plays.
class RepeatedGamesTest : public ::testing::Test {
protected:
    static constexpr int Frames = 1200;

    void SetUp() override {
        RegisterGameScene();
        Prefs::Install(std::make_unique<MemoryPrefsStore>());
        PlayerData::SetTutorialShowed(true);
    }

    nlohmann::json Play(const std::string& name) {
        AppOptions options;
        options.headless = true;
        options.frames = Frames;
        options.seedGiven = true;
        options.seed = 1;
        options.scene = GameSceneName;
        options.autoplay = true;
        options.report = (folder / (name + ".json")).string();
        Application app(options);
        EXPECT_EQ(app.Run(), 0) << name;
        std::ifstream file(options.report);
        return nlohmann::json::parse(file, nullptr, false);
    }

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

} // namespace
