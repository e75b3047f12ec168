/*
 * Runs a level with GameMusic attached to the audio manager's object and checks how the music
 * source's state and volume answer to pausing, resuming and the music switch. Tests act through
 * manager or audio, step some frames, then read the source, whose volume settles at
 * audio->musicPower.
 */
#include "foundation/AudioManager.hpp"
#include "foundation/PlayerData.hpp"
#include "gameplay/GameMusic.hpp"
#include "platform/audio/AudioSource.hpp"
#include "support/GameFixture.hpp"

namespace {

class GameMusicTest : public GameFixture {
protected:
    void SetUp() override {
        // The base SetUp comes first because audio is used right after it.
        GameFixture::SetUp();
        audio->GetGameObject().AddComponent<GameMusic>();
        music = audio->musicSource;
        StartLevel();
        // Ten steps outlast the fade-in, so each test starts at full volume.
        Step(10);
    }
    AudioSource* music = nullptr;
};

TEST_F(GameMusicTest, TheTrackStartsWithTheSceneFadingUp) {
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_EQ(music->Clip(), audio->music);
    EXPECT_FLOAT_EQ(music->Volume(), audio->musicPower);
}

TEST_F(GameMusicTest, PausingTheGameFadesThenPausesTheMusicAndResumingBringsItBack) {
    manager->PauseLevel();
    Step(2);
    EXPECT_TRUE(music->IsPlaying()) << "fading, not cut";
    EXPECT_LT(music->Volume(), audio->musicPower);
    Step(8);
    EXPECT_TRUE(music->IsPaused());
    manager->ResumeLevel();
    Step();
    EXPECT_TRUE(music->IsPlaying()) << "resumed where it stopped";
    Step(8);
    EXPECT_FLOAT_EQ(music->Volume(), audio->musicPower);
}

TEST_F(GameMusicTest, AResumeDuringThePauseFadeKeepsTheMusicPlaying) {
    manager->PauseLevel();
    // Two steps land inside the fade, before the source is paused.
    Step(2);
    manager->ResumeLevel();
    Step(20);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_FLOAT_EQ(music->Volume(), audio->musicPower);
}

TEST_F(GameMusicTest, TheMusicSwitchStopsAndRestartsTheTrack) {
    audio->OnOffMusic(false);
    Step(10);
    EXPECT_FALSE(music->IsPlaying());
    EXPECT_FALSE(music->IsPaused());
    audio->OnOffMusic(true);
    Step(10);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_FLOAT_EQ(music->Volume(), audio->musicPower);
}

TEST_F(GameMusicTest, MusicSwitchedOnDuringAPauseWaitsForTheResume) {
    audio->OnOffMusic(false);
    manager->PauseLevel();
    Step(10);
    audio->OnOffMusic(true);
    Step(10);
    // Switched on under a paused level, the track is held as paused rather than left stopped.
    EXPECT_TRUE(music->IsPaused());
    manager->ResumeLevel();
    Step(10);
    EXPECT_TRUE(music->IsPlaying());
}

} // namespace
