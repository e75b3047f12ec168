#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.hpp"

// SDL_mixer: every sound, music included, plays on a mixer channel from samples decoded
// once per clip (music loops on its channel), so pausing and volume work the same for all.
class SdlAudioBackend : public AudioBackend {
public:
    static constexpr int Channels = 32;

    // Opens the device; nullptr on failure, with the reason in `error`.
    static std::unique_ptr<SdlAudioBackend> Open(std::string& error);
    ~SdlAudioBackend() override;

    bool IsSilent() const override { return false; }
    AudioVoice Play(AudioClip& clip, float volume, bool loop) override;
    void SetVolume(AudioVoice voice, float volume) override;
    void Pause(AudioVoice voice) override;
    void Resume(AudioVoice voice) override;
    void Stop(AudioVoice voice) override;
    bool IsAlive(AudioVoice voice) const override;

private:
    SdlAudioBackend();
    bool Owns(AudioVoice voice) const;
    bool EnsureSamples(AudioClip& clip);

    std::vector<std::uint32_t> generations;
    bool initialisedSubsystem = false;
    bool opened = false;
};
