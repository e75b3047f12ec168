#pragma once

#include <vector>

#include "platform/audio/AudioBackend.hpp"

// Plays nothing but keeps time: a voice lasts its clip's length on the game clock
// (Time::TimeSinceStart, paused time excluded), looping voices and clips of unknown
// length until stopped. So is-playing logic behaves the same without a device.
class NullAudioBackend : public AudioBackend {
public:
    bool IsSilent() const override { return true; }
    AudioVoice Play(AudioClip& clip, float volume, bool loop) override;
    void SetVolume(AudioVoice voice, float volume) override;
    void Pause(AudioVoice voice) override;
    void Resume(AudioVoice voice) override;
    void Stop(AudioVoice voice) override;
    bool IsAlive(AudioVoice voice) const override;

    // For tests: plays asked for so far, the clip of the latest, and a live voice's
    // volume (-1 if not live).
    int PlayCount() const { return playCount; }
    const AudioClip* LastPlayed() const { return lastPlayed; }
    float VolumeOf(AudioVoice voice) const;

private:
    struct Slot {
        std::uint32_t generation = 0;
        bool active = false;
        bool loop = false;
        bool paused = false;
        float length = 0.0f;
        float volume = 1.0f;
        double start = 0.0;
        double pausedAt = 0.0;
    };
    Slot* Find(AudioVoice voice);
    const Slot* Find(AudioVoice voice) const;

    std::vector<Slot> slots;
    int playCount = 0;
    const AudioClip* lastPlayed = nullptr;
};
