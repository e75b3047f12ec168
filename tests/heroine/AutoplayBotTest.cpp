/*
 * Places roses and cards around the heroine and checks where the bot wants to steer and which
 * arrow key it holds. The first two tests ask for the target directly, while the last steps a
 * frame and reads the key from Input.
 */
#include "heroine/AutoplayBot.hpp"
#include "platform/input/Input.hpp"
#include "support/GameFixture.hpp"
#include "tunnel/items/SpadesCard.hpp"
#include "tunnel/items/WhiteRose.hpp"

namespace {

class AutoplayBotTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        StartLevel();
        bot = Create("Bot")->AddComponent<AutoplayBot>();
        here = manager->Mirel->GetTransform().Position();
    }
    template <class Item>
    Item* Place(float dx, float below, int score = 0) {
        GameObject* object = Create("item");
        // The level runs downwards, so a positive distance below is taken away from y.
        object->GetTransform().SetPosition({here.x + dx, here.y - below, 0});
        Item* item = object->AddComponent<Item>();
        if constexpr (std::is_base_of_v<BaseRose, Item>) item->RoseScore = score;
        return item;
    }
    float Target() const { return bot->ChooseTargetX(here.x, here.y); }

    AutoplayBot* bot = nullptr;
    glm::vec3 here{0.0f};
};

TEST_F(AutoplayBotTest, HeadsForTheBestRoseAhead) {
    EXPECT_EQ(Target(), here.x) << "nothing ahead: keep going";
    Place<WhiteRose>(-1.5f, 3.0f, 10);
    Place<WhiteRose>(1.0f, 2.0f, 50);
    Place<WhiteRose>(2.0f, 30.0f, 500);
    // Within reach the rose worth 50 beats the one worth 10, although that one is on the other
    // side. The 500 lies 30 units down and must not count.
    EXPECT_FLOAT_EQ(Target(), here.x + 1.0f) << "the rich rose far below is out of sight";
}

TEST_F(AutoplayBotTest, CardInHerWayPushesHerToTheSideSheIsOn) {
    Place<WhiteRose>(0.0f, 2.0f, 100);
    Place<SpadesCard>(-0.2f, 2.5f);
    EXPECT_GT(Target(), here.x) << "the card is a little to her left: she dodges right";
}

TEST_F(AutoplayBotTest, HoldsTheArrowTowardsTheTargetAndLetsGoOutsidePlay) {
    Place<WhiteRose>(2.0f, 1.5f, 10);
    Input::BeginFrame();
    Step();
    EXPECT_TRUE(Input::GetKey(KeyCode::RightArrow));
    EXPECT_FALSE(Input::GetKey(KeyCode::LeftArrow));
    // A pause must release the key, or she would go on steering.
    manager->PauseLevel();
    Step();
    EXPECT_FALSE(Input::GetKey(KeyCode::RightArrow));
}

} // namespace
