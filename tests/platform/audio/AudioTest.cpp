/*
 * Exercises audio sources, clips and the backend behind them, first on the null backend driven by
 * scene steps and then through the SDL mixer. The fixture writes short WAV files into a temporary
 * assets folder, points Assets at it and puts one AudioSource in the scene. The backend, the
 * assets root and SDL_AUDIODRIVER are shared by the whole process, so teardown resets them for the
 * next test. The SDL tests choose their driver through that variable before they call
 * AudioBackend::Open.
 */
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <SDL.h>

#include "platform/audio/AudioBackend.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/NullAudioBackend.hpp"
#include "platform/core/Assets.hpp"
#include "support/SceneFixture.hpp"

namespace {

// A mono 16-bit PCM WAV of silence, `seconds` long.
void WriteWav(const std::filesystem::path& path, float seconds, int rate = 22050) {
    // Truncated to whole frames: 0.5 s at 22050 Hz gives 11025 frames, and 22050 data bytes at two
    // bytes per frame.
    const auto frames = static_cast<std::uint32_t>(seconds * static_cast<float>(rate));
    const std::uint32_t dataBytes = frames * 2;
    std::ofstream out(path, std::ios::binary);
    // Writes the bytes as they lie in memory, so the little-endian WAV fields come out right on a
    // little-endian host.
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size counts what follows this field: 36 bytes of headers plus the samples, 22086
    // for half.wav.
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(static_cast<std::uint32_t>(rate));
    // Bytes per second, 44100 at the default rate. The two fields after it are the bytes per frame
    // and the bits per sample, and all three must agree with the two-byte mono frames written
    // below.
    u32(static_cast<std::uint32_t>(rate) * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    const std::string silence(dataBytes, '\0');
    out.write(silence.data(), static_cast<std::streamsize>(silence.size()));
}

class AudioFixture : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        dir = std::filesystem::temp_directory_path() /
              ("rosefall_audio_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir / "audio");
        WriteWav(dir / "audio" / "half.wav", 0.5f);
        WriteWav(dir / "audio" / "tick.wav", 0.1f);
        Assets::SetRoot(dir.string());
        // Installed before the source is created, so the plain fixture never needs a device. The
        // SDL tests replace it by calling Open.
        AudioBackend::UseNull();
        source = Create("Speaker")->AddComponent<AudioSource>();
    }
    void TearDown() override {
        // The pointer is not to be used once the scene is torn down. The backend is closed after
        // the base teardown, so anything stopped there still has a backend to call.
        source = nullptr;
        SceneFixture::TearDown();
        AudioBackend::Close();
        Assets::SetRoot("");
        std::filesystem::remove_all(dir);
    }

    // Each test has its own assets folder: the clip cache is keyed by full path.
    AudioClip* Clip(const std::string& name) { return AudioClip::Load("audio/" + name); }

    std::filesystem::path dir;
    AudioSource* source = nullptr;
};

using NullAudioTest = AudioFixture;

TEST_F(NullAudioTest, ClipLengthIsReadFromTheWavFile) {
    AudioClip* clip = Clip("half.wav");
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(clip->Length(), 0.5f, 1e-3f);
    EXPECT_EQ(Clip("half.wav"), clip);  // cached
}

TEST_F(NullAudioTest, MissingClipLogsOnceAndIsNull) {
    EXPECT_EQ(Clip("nothing.wav"), nullptr);
    // The failed lookup is repeated on purpose: it must return null again without adding a second
    // error to the log.
    EXPECT_EQ(Clip("nothing.wav"), nullptr);
    const auto errors = log->Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("audio clip 'audio/nothing.wav' not found"), std::string::npos);
}

TEST_F(NullAudioTest, PlayRunsForTheClipLengthThenStops) {
    source->SetClip(Clip("half.wav"));
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    Step(29);  // 0.483 s
    EXPECT_TRUE(source->IsPlaying());
    // Makes 31 steps of 1/60 s, or 0.517 s, just past the end of the half-second clip.
    Step(2);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(NullAudioTest, PauseHoldsTheClipAndUnPauseContinuesIt) {
    source->SetClip(Clip("half.wav"));
    source->Play();
    Step(15);
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(source->IsPaused());
    Step(60);  // paused time does not use up the clip
    source->Resume();
    EXPECT_TRUE(source->IsPlaying());
    // Only played steps count: 15 + 13 = 28 steps are 0.467 s, still inside the clip, and the 3
    // that follow bring it to 0.517 s, past its end.
    Step(13);
    EXPECT_TRUE(source->IsPlaying());
    Step(3);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(NullAudioTest, LoopPlaysUntilStoppedAndStopIsFinal) {
    source->SetClip(Clip("tick.wav"));
    source->SetLoop(true);
    source->Play();
    // Two seconds, twenty times the length of the clip, so only looping can keep it playing.
    Step(120);
    EXPECT_TRUE(source->IsPlaying());
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    source->UnPause();  // nothing to resume after a stop
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(NullAudioTest, OneShotsMixWithTheClipAndFollowVolume) {
    // The cast holds because SetUp called UseNull; the play count and volumes are read from that
    // concrete type.
    auto& backend = static_cast<NullAudioBackend&>(AudioBackend::Current());
    source->SetClip(Clip("half.wav"));
    source->SetLoop(true);
    source->SetVolume(0.5f);
    source->Play();
    source->PlayOneShot(Clip("tick.wav"), 0.5f);
    source->PlayOneShot(Clip("tick.wav"));
    EXPECT_EQ(backend.PlayCount(), 3);
    EXPECT_TRUE(source->IsPlaying());  // one-shots interrupt nothing
    // The slots after the clip's: one-shots at source volume times their scale.
    EXPECT_FLOAT_EQ(backend.VolumeOf({1, 1}), 0.25f);
    // The first one-shot has 0.5 x 0.5 = 0.25. This one was given no scale and plays at the
    // source's full 0.5.
    EXPECT_FLOAT_EQ(backend.VolumeOf({2, 1}), 0.5f);
    source->SetVolume(1.0f);
    // A volume change reaches sounds already playing, and the one-shot keeps its own scale: 1.0 x
    // 0.5 = 0.5.
    EXPECT_FLOAT_EQ(backend.VolumeOf({0, 1}), 1.0f);
    EXPECT_FLOAT_EQ(backend.VolumeOf({1, 1}), 0.5f);
    source->SetMute(true);
    EXPECT_FLOAT_EQ(backend.VolumeOf({0, 1}), 0.0f);
}

TEST_F(NullAudioTest, DisablingTheSourceStopsItAndPlayOnAwakeStartsIt) {
    source->SetClip(Clip("tick.wav"));
    source->SetLoop(true);
    source->Play();
    // The clip loops and no step has run, so deactivating the object is the only thing that can
    // have stopped it.
    source->GetGameObject().SetActive(false);
    EXPECT_FALSE(source->IsPlaying());

    // Set while the object is inactive, so that the activation itself starts the clip without a
    // call to Play.
    source->SetPlayOnAwake(true);
    source->GetGameObject().SetActive(true);
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(NullAudioTest, PlayWithoutClipOrWhileDisabledWarnsAndPlaysNothing) {
    // The two refusals are provoked one at a time, first enabled without a clip and then with a
    // clip but disabled, because each has its own warning.
    source->Play();
    EXPECT_TRUE(log->Contains(LogLevel::Warning, "AudioSource.Play on Speaker (GameObject): no clip set"));
    source->SetClip(Clip("tick.wav"));
    source->SetEnabled(false);
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(log->Contains(LogLevel::Warning,
                              "AudioSource.Play on Speaker (GameObject): the source is disabled or its object inactive"));
}

// The real mixer on SDL's dummy driver: a device that opens and consumes samples
// without a sound card, which is what CI has.
class SdlAudioTest : public AudioFixture {
protected:
    void SetUp() override {
        AudioFixture::SetUp();
        const char* driver = std::getenv("SDL_AUDIODRIVER");
        // Copied, since the pointer from getenv may not survive a later setenv. A variable that
        // was not set is kept as an empty string, which makes TearDown unset it again.
        previousDriver = driver ? driver : "";
    }
    void TearDown() override {
        // Closes the backend while the driver name it was opened with is still in the environment.
        AudioFixture::TearDown();
        if (previousDriver.empty()) unsetenv("SDL_AUDIODRIVER");
        else setenv("SDL_AUDIODRIVER", previousDriver.c_str(), 1);
    }
    std::string previousDriver;
};

TEST_F(SdlAudioTest, DummyDriverOpensAndPlaysThroughTheMixer) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(AudioBackend::Open());
    EXPECT_FALSE(AudioBackend::Current().IsSilent());
    EXPECT_TRUE(log->Texts(LogLevel::Warning).empty());

    source->SetClip(Clip("half.wav"));
    source->SetLoop(true);
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(source->IsPaused());
    source->UnPause();
    EXPECT_TRUE(source->IsPlaying());
    source->PlayOneShot(Clip("tick.wav"));
    EXPECT_TRUE(source->IsPlaying());
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());

    // A short clip that does not loop ends on its own as the device consumes it.
    source->SetLoop(false);
    source->SetClip(Clip("tick.wav"));
    source->Play();
    // The device runs in real time, not in scene steps. Polling gives up after 3 s, far more than
    // the 0.1 s clip needs, so a stalled device fails the check below instead of hanging the test.
    // The unsigned subtraction stays right even if the tick counter wraps.
    const std::uint32_t start = SDL_GetTicks();
    while (source->IsPlaying() && SDL_GetTicks() - start < 3000) SDL_Delay(10);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(SdlAudioTest, UnavailableDeviceRunsSilentWithExactlyOneWarning) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    // A failed Open returns false but still leaves a working silent backend as the current one.
    EXPECT_FALSE(AudioBackend::Open());
    EXPECT_TRUE(AudioBackend::Current().IsSilent());
    const auto warnings = log->Texts(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test; the reason inside the brackets is left open.
    EXPECT_EQ(warnings[0].rfind("no audio device (", 0), 0u) << warnings[0];

    source->SetClip(Clip("half.wav"));
    source->Play();  // silent, but the game logic still sees it play
    EXPECT_TRUE(source->IsPlaying());
    // The count is unchanged, so playing on the silent backend does not warn again.
    EXPECT_EQ(log->Texts(LogLevel::Warning).size(), 1u);
}

} // namespace

namespace {

TEST_F(SdlAudioTest, EveryShippedSoundDecodesThroughTheMixer) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Assets::SetRoot("");  // the game's own assets folder
    ASSERT_TRUE(AudioBackend::Open());
    const std::filesystem::path folder = std::filesystem::path(Assets::Root()) / "audio";
    ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
    int decoded = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string ext = entry.path().extension().string();
        // The comparison is case-sensitive, and the iterator does not descend into subfolders.
        if (ext != ".wav" && ext != ".ogg") continue;
        AudioClip* clip = Clip(entry.path().filename().string());
        ASSERT_NE(clip, nullptr) << entry.path();
        // Played before LoadFailed is asked, so that the answer covers the mixer's attempt to load
        // the file and not merely finding it.
        source->PlayOneShot(clip);
        EXPECT_FALSE(clip->LoadFailed()) << entry.path();
        EXPECT_GT(clip->Length(), 0.0f) << entry.path();
        ++decoded;
    }
    // An empty folder would pass the loop without checking anything.
    EXPECT_GT(decoded, 0);
    EXPECT_TRUE(log->Texts(LogLevel::Error).empty());
}

} // namespace
