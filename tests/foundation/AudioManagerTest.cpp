/*
 * Runs the game's audio manager on a backend that makes no sound but counts plays and keeps each
 * voice's volume, so that what would be heard can be checked without a device. The fixture sets up
 * the scene, then the backend, then the manager; tests call the manager, step the scene where time
 * must pass, and read the sources, the backend, the log or the stored preferences. The on/off
 * switches and the player's volumes live outside the manager, in PlayerData and Prefs.
 */
#include <string>

#include "foundation/AudioManager.hpp"
#include "foundation/PlayerData.hpp"
#include "foundation/PlayerPrefsKeys.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/NullAudioBackend.hpp"
#include "platform/store/Prefs.hpp"
#include "scenes/GameAudio.hpp"
#include "support/SceneFixture.hpp"

namespace {

// The game's audio manager with its real clips, on the silent backend that still keeps
// every voice's time and volume.
class AudioManagerTest : public SceneFixture {
protected:
    // The order matters: the base class makes the scene that BuildGameAudio fills, and the silent
    // backend must be the current one before any audio is built.
    void SetUp() override {
        SceneFixture::SetUp();
        AudioBackend::UseNull();
        // The cast is not checked at run time; it holds only because UseNull was called just
        // before.
        backend = static_cast<NullAudioBackend*>(&AudioBackend::Current());
        audio = &BuildGameAudio(*scene);
    }
    // The reverse of SetUp: the scene and its audio sources go first, while the backend they play
    // on is still open.
    void TearDown() override {
        SceneFixture::TearDown();
        AudioBackend::Close();
    }
    float MusicVolume() const { return audio->musicSource->Volume(); }

    // Both pointers only refer to objects kept elsewhere; the fixture does not delete them.
    NullAudioBackend* backend = nullptr;
    AudioManager* audio = nullptr;
};

// These two values, with the player's volumes at full, are the base for the numbers in the fade
// and volume tests below.
TEST_F(AudioManagerTest, SourcesTakeTheirVolumesWhenTheManagerWakes) {
    EXPECT_FLOAT_EQ(audio->soundSource->Volume(), 0.6f);
    EXPECT_FLOAT_EQ(audio->musicSource->Volume(), 0.5f);
}

// The clip table is indexed by the enum's value, and a clip's file is named after its member.
// Playing each sound as well shows that PlaySound picks the same entry, so a swapped or forgotten
// clip fails with the member's name.
TEST_F(AudioManagerTest, EverySoundTypeHasItsOwnClip) {
    ASSERT_EQ(audio->sounds.size(), EnumTable<SoundType>::members.size());
    for (const auto& [sound, name] : EnumTable<SoundType>::members) {
        const AudioClip* clip = audio->sounds[static_cast<std::size_t>(EnumValue(sound))];
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_EQ(clip->Path(), "audio/" + std::string(name) + ".wav");
        EXPECT_GT(clip->Length(), 0.05f) << name;
        audio->PlaySound(sound);
        EXPECT_EQ(backend->LastPlayed(), clip) << name;
    }
    ASSERT_NE(audio->music, nullptr);
    EXPECT_GT(audio->music->Length(), 10.0f);
}

// A sound is heard if sound is on or the call is forced; the four rows cover each combination.
struct SwitchCase {
    const char* name;
    bool soundEnabled;
    bool forced;
    bool heard;
};

// Uses WithParamInterface and not TestWithParam, because the fixture is already a GoogleTest test
// and must not inherit that base twice.
class SoundSwitchTest : public AudioManagerTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SoundSwitchTest, OnlyAForcedSoundIsHeardWhileSoundIsOff) {
    PlayerData::SetSoundEnabled(GetParam().soundEnabled);
    const int before = backend->PlayCount();
    audio->PlaySound(SoundType::ButtonClick, GetParam().forced);
    EXPECT_EQ(backend->PlayCount() - before, GetParam().heard ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Switch, SoundSwitchTest,
                         ::testing::Values(SwitchCase{"OnUnforced", true, false, true},
                                           SwitchCase{"OnForced", true, true, true},
                                           SwitchCase{"OffUnforced", false, false, false},
                                           SwitchCase{"OffForced", false, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Turning the setting off between two sounds silences the second one, so the manager must not keep
// a copy of the switch.
TEST_F(AudioManagerTest, TheSwitchIsReadAtEachSound) {
    audio->PlaySound(SoundType::RoseCollect);
    PlayerData::SetSoundEnabled(false);
    const int before = backend->PlayCount();
    audio->PlaySound(SoundType::RoseCollect);
    EXPECT_EQ(backend->PlayCount(), before);
}

TEST_F(AudioManagerTest, EffectsMixInsteadOfInterruptingEachOther) {
    audio->PlaySound(SoundType::Win);
    audio->PlaySound(SoundType::RoseCollect);
    audio->PlaySound(SoundType::RoseCollect);
    Step();
    EXPECT_EQ(backend->PlayCount(), 3);
    int live = 0;
    // A negative volume is taken to mean that the voice is not live, so a live voice at volume 0
    // would still count.
    for (int channel = 0; channel < 3; ++channel) live += backend->VolumeOf({channel, 1}) >= 0.0f ? 1 : 0;
    EXPECT_EQ(live, 3) << "three voices sounding at once";
}

TEST_F(AudioManagerTest, AMissingClipIsLoggedWithTheMemberNameAndPlaysNothing) {
    // Two ways of having no clip are tried: a null entry, and an index past the end. After the
    // resize the valid indexes are 0 to 5, so UmbrellaCollect at 7 must be caught by a size check
    // before the table is read.
    audio->sounds[static_cast<std::size_t>(EnumValue(SoundType::Win))] = nullptr;
    audio->sounds.resize(6);  // a table too short for TeapotCollect (6) and UmbrellaCollect (7)
    audio->PlaySound(SoundType::Win);
    audio->PlaySound(SoundType::UmbrellaCollect);
    EXPECT_EQ(backend->PlayCount(), 0);
    EXPECT_TRUE(log->Contains(LogLevel::Error, "Audio clip not found Win"));
    EXPECT_TRUE(log->Contains(LogLevel::Error, "Audio clip not found UmbrellaCollect"));
}

// Lets one test cover both the sound and the music switch: the key it is stored under, the call
// that sets it and the event it raises. Plain function pointers are enough, as the lambdas in the
// table capture nothing.
struct StoredSwitch {
    const char* key;
    void (*set)(AudioManager&, bool);
    // Returns a reference, so that the test subscribes to the manager's own event and not to a
    // copy.
    Event& (*changed)(AudioManager&);
};

class StoredSwitchTest : public AudioManagerTest, public ::testing::WithParamInterface<StoredSwitch> {};

// The switch starts on with nothing stored. Setting on, off, off and on again must leave the event
// count at 0, 1, 1 and 2: only a real change stores and raises.
TEST_P(StoredSwitchTest, ChangingTheSwitchStoresItAndRaisesTheEventOnce) {
    const StoredSwitch& s = GetParam();
    int raised = 0;
    s.changed(*audio).Subscribe([&raised] { ++raised; });
    s.set(*audio, true);
    EXPECT_FALSE(Prefs::Store().HasKey(s.key)) << "already on: nothing stored";
    EXPECT_EQ(raised, 0);
    s.set(*audio, false);
    // The fallback of -1 tells a stored 0 apart from a key that was never written.
    EXPECT_EQ(Prefs::Store().GetInt(s.key, -1), 0);
    EXPECT_FALSE(AudioManager::GetOn(s.key));
    EXPECT_EQ(raised, 1);
    s.set(*audio, false);
    EXPECT_EQ(raised, 1);
    s.set(*audio, true);
    EXPECT_TRUE(AudioManager::GetOn(s.key));
    EXPECT_EQ(raised, 2);
}

INSTANTIATE_TEST_SUITE_P(Switches, StoredSwitchTest,
                         ::testing::Values(
                             StoredSwitch{PlayerPrefsKeys::SoundEnabled, [](AudioManager& a, bool on) { a.OnOffSound(on); },
                                          [](AudioManager& a) -> Event& { return a.OnSounsStateChanged; }},
                             StoredSwitch{PlayerPrefsKeys::MusicEnabled, [](AudioManager& a, bool on) { a.OnOffMusic(on); },
                                          [](AudioManager& a) -> Event& { return a.OnMusicStateChanged; }}),
                         [](const auto& info) { return std::string(info.param.key); });

// A key never written counts as on. Once something is stored, only 1 means on, so 2 reads as off.
TEST_F(AudioManagerTest, GetOnReadsOnlyAStoredOneAsOn) {
    EXPECT_TRUE(AudioManager::GetOn("NeverWritten"));
    Prefs::Store().SetInt(PlayerPrefsKeys::SoundEnabled, 2);
    EXPECT_FALSE(AudioManager::GetOn(PlayerPrefsKeys::SoundEnabled));
}

// The switch decides what may start, not what is already sounding; silencing the music takes a
// separate StopMusic or PauseMusic.
TEST_F(AudioManagerTest, SwitchingDoesNotTouchWhatAlreadyPlays) {
    audio->StartMusic();
    audio->OnOffMusic(false);
    EXPECT_TRUE(audio->musicSource->IsPlaying());
}

// The switch is looked at when the music starts, so with music off StartMusic leaves the source
// silent.
TEST_F(AudioManagerTest, MusicLoopsFromTheStartOnlyWhenSwitchedOn) {
    audio->StartMusic();
    EXPECT_TRUE(audio->musicSource->IsPlaying());
    EXPECT_TRUE(audio->musicSource->Loop());
    EXPECT_EQ(audio->musicSource->Clip(), audio->music);
    audio->StopMusic();
    EXPECT_FALSE(audio->musicSource->IsPlaying());

    PlayerData::SetMusicEnabled(false);
    audio->StartMusic();
    EXPECT_FALSE(audio->musicSource->IsPlaying());
}

TEST_F(AudioManagerTest, StopWorksWhateverTheSwitch) {
    audio->StartMusic();
    PlayerData::SetMusicEnabled(false);
    audio->StopMusic();
    EXPECT_FALSE(audio->musicSource->IsPlaying());
}

// A resume refused by the switch leaves the music paused and not stopped, so a later resume with
// music on can still carry it on.
TEST_F(AudioManagerTest, PausedMusicResumesOnlyWithMusicOn) {
    audio->StartMusic();
    audio->PauseMusic();
    EXPECT_TRUE(audio->musicSource->IsPaused());
    PlayerData::SetMusicEnabled(false);
    audio->ResumeMusic();
    EXPECT_TRUE(audio->musicSource->IsPaused());
    PlayerData::SetMusicEnabled(true);
    audio->ResumeMusic();
    EXPECT_TRUE(audio->musicSource->IsPlaying());
}

// The names run against the sound: FadeInMusic lowers the volume to 0 and FadeOutMusic brings it
// back. Three steps are 0.05 s, half of the fade; seven are just over its full 0.1 s, so the
// volume has arrived and the callback has run.
TEST_F(AudioManagerTest, FadeInLowersTheMusicToSilenceThenCallsBack) {
    audio->StartMusic();
    bool called = false;
    audio->FadeInMusic([&called] { called = true; });
    Step(3);
    EXPECT_GT(MusicVolume(), 0.0f);
    EXPECT_LT(MusicVolume(), 0.5f) << "halfway down after 0.05 s";
    EXPECT_FALSE(called);
    Step(4);
    EXPECT_FLOAT_EQ(MusicVolume(), 0.0f);
    EXPECT_TRUE(called);
    audio->FadeOutMusic();
    Step(7);
    EXPECT_FLOAT_EQ(MusicVolume(), 0.5f);
}

// Percentages multiply each source's own volume: 0.6 at 50 gives 0.3, and 0.5 at 40 gives 0.2. The
// fade back must end at that 0.2 and not at 0.5. FadeInMusic is also given no callback here, which
// it must accept.
TEST_F(AudioManagerTest, ThePlayersVolumesScaleTheSourcesAndTheMusicFadesBackToItsOwn) {
    PlayerData::SetSoundVolume(50);
    PlayerData::SetMusicVolume(40);
    audio->ApplyVolumes();
    EXPECT_FLOAT_EQ(audio->soundSource->Volume(), 0.3f);
    EXPECT_FLOAT_EQ(MusicVolume(), 0.2f);
    audio->StartMusic();
    audio->FadeInMusic(nullptr);
    Step(7);
    audio->FadeOutMusic();
    Step(7);
    EXPECT_FLOAT_EQ(MusicVolume(), 0.2f) << "a resumed level's music comes back at the player's volume, not full";
}

} // namespace
