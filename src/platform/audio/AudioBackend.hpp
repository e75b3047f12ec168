#pragma once

#include <cstdint>
#include <memory>

class AudioClip;

// One sound being played: a mixer channel and the generation of its use, so a handle
// to a sound that has finished reads as stopped even after the channel plays another.
struct AudioVoice {
    int channel = -1;
    std::uint32_t generation = 0;
    bool Valid() const { return channel >= 0; }
};

// Where sounds go. Current() is the null backend until Open() finds an audio device;
// when it finds none (or runs headless) the game runs silent, with one warning.
// The backend is swapped only at start-up and shut-down; AudioSources must not be
// playing across a swap (their voices would refer to the old backend).
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    static AudioBackend& Current();
    // Opens the SDL mixer on the default device; on failure logs exactly one warning
    // naming the reason and stays silent. Returns whether sound is on.
    static bool Open();
    // Silent on purpose (headless runs, tests): no warning.
    static void UseNull();
    // Back to the null backend, closing the mixer if it was open.
    static void Close();

    virtual bool IsSilent() const = 0;
    // An invalid voice when nothing could be played (no free channel, bad clip).
    // volume 0..1; loop plays until stopped.
    virtual AudioVoice Play(AudioClip& clip, float volume, bool loop) = 0;
    virtual void SetVolume(AudioVoice voice, float volume) = 0;
    virtual void Pause(AudioVoice voice) = 0;
    virtual void Resume(AudioVoice voice) = 0;
    virtual void Stop(AudioVoice voice) = 0;
    // Still sounding or paused (not yet finished or stopped).
    virtual bool IsAlive(AudioVoice voice) const = 0;

private:
    static void Install(std::unique_ptr<AudioBackend> backend);
};
