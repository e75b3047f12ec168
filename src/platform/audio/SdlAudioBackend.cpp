/*
 * Plays clips through SDL_mixer, keeping one generation counter per mixer channel to tell a voice
 * from later ones on the same channel. Open starts the device and the destructor takes it down
 * again. Play decodes a clip on first need, lets the mixer pick a free channel and returns channel
 * and generation; the other calls check that pair with Owns before they touch the channel.
 */
#include "platform/audio/SdlAudioBackend.hpp"

#include <algorithm>
#include <cmath>

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/audio/AudioClip.hpp"
#include "platform/core/Log.hpp"

namespace {
// MIX_MAX_VOLUME is 128, so 0.5 gives 64 and 1.7 gives 128. Unclamped, a negative value would make
// Mix_Volume a mere query that changes nothing.
int MixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
} // namespace

SdlAudioBackend::SdlAudioBackend() : generations(Channels, 0) {}

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(std::string& error) {
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend());
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = std::string("SDL audio: ") + SDL_GetError();
            return nullptr;
        }
        // Remembered so that the destructor, which also runs on the failed return below, quits the
        // subsystem only if it was started here.
        backend->initialisedSubsystem = true;
    }
    // OGG support is optional: WAV needs no decoder library.
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = std::string("Mix_OpenAudio: ") + Mix_GetError();
        // `opened` is still false, so the destructor will not make this call.
        Mix_Quit();
        return nullptr;
    }
    Mix_AllocateChannels(Channels);
    backend->opened = true;
    return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
    if (opened) {
        // Channels halt first so that none reads samples being released, and the samples go while
        // the mixer is still open.
        Mix_HaltChannel(-1);
        AudioClip::ReleaseAllSamples();
        Mix_CloseAudio();
        Mix_Quit();
    }
    if (initialisedSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioBackend::EnsureSamples(AudioClip& clip) {
    if (clip.Samples()) return true;
    if (clip.LoadFailed()) return false;
    Mix_Chunk* chunk = Mix_LoadWAV(clip.FullPath().c_str());
    if (!chunk) {
        // Once per clip: a broken file must not flood the log on every play.
        Log::Error("audio clip '" + clip.Path() + "' cannot be decoded: " + Mix_GetError());
        clip.SetLoadFailed();
        return false;
    }
    clip.SetSamples(chunk);
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) && frequency > 0 && channels > 0) {
        // Mix_LoadWAV converts to the device's format, so that format gives the length: 16-bit
        // stereo has 4 bytes a frame, and at 44100 Hz 352800 bytes last 2 seconds.
        const int frameBytes = (SDL_AUDIO_BITSIZE(format) / 8) * channels;
        clip.SetLength(static_cast<float>(chunk->alen) / static_cast<float>(frameBytes * frequency));
    }
    return true;
}

AudioVoice SdlAudioBackend::Play(AudioClip& clip, float volume, bool loop) {
    if (!EnsureSamples(clip)) return {};
    const int channel = Mix_PlayChannel(-1, clip.Samples(), loop ? -1 : 0);
    // Every channel busy: this sound is dropped, as a mixer does under load.
    if (channel < 0 || channel >= Channels) return {};
    // A channel keeps the volume of its former sound, so each play sets it.
    Mix_Volume(channel, MixerVolume(volume));
    return {channel, ++generations[static_cast<std::size_t>(channel)]};
}

// True while no later Play has taken the channel, even if the sound has ended. The bounds test
// guards the index.
bool SdlAudioBackend::Owns(AudioVoice voice) const {
    return voice.channel >= 0 && voice.channel < Channels &&
           generations[static_cast<std::size_t>(voice.channel)] == voice.generation;
}

void SdlAudioBackend::SetVolume(AudioVoice voice, float volume) {
    if (Owns(voice)) Mix_Volume(voice.channel, MixerVolume(volume));
}

void SdlAudioBackend::Pause(AudioVoice voice) {
    if (Owns(voice)) Mix_Pause(voice.channel);
}

void SdlAudioBackend::Resume(AudioVoice voice) {
    if (Owns(voice)) Mix_Resume(voice.channel);
}

void SdlAudioBackend::Stop(AudioVoice voice) {
    if (Owns(voice)) Mix_HaltChannel(voice.channel);
}

bool SdlAudioBackend::IsAlive(AudioVoice voice) const {
    // Mix_Playing counts paused channels as playing.
    return Owns(voice) && Mix_Playing(voice.channel) != 0;
}
