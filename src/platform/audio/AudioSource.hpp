#pragma once

#include <vector>

#include "platform/audio/AudioBackend.hpp"
#include "platform/core/Component.hpp"

class AudioClip;

// Plays a clip on the current AudioBackend. The source's own clip (Play, Pause,
// UnPause, Stop, IsPlaying) is one voice; PlayOneShot adds voices that mix with it and
// with each other. Pause, UnPause, Stop, volume and mute act on all of the source's
// voices. Disabling the source (or its object) stops everything it plays.
class AudioSource : public Component {
public:
    AudioClip* Clip() const { return clip; }
    // Takes effect at the next Play; what plays now goes on.
    void SetClip(AudioClip* value) { clip = value; }
    float Volume() const { return volume; }
    void SetVolume(float value);
    bool Loop() const { return loop; }
    void SetLoop(bool value) { loop = value; }
    bool Mute() const { return mute; }
    void SetMute(bool value);
    // Plays the clip when the source becomes enabled (scene data, like a music source).
    bool PlayOnAwake() const { return playOnAwake; }
    void SetPlayOnAwake(bool value) { playOnAwake = value; }

    // Plays the clip from its beginning, replacing what the clip voice played; no clip,
    // or a source not active and enabled, logs a warning and plays nothing.
    void Play();
    void Pause();
    void UnPause();
    void Resume() { UnPause(); }
    void Stop();
    // The clip voice is sounding: false while paused, after Stop and once a clip that
    // does not loop has ended.
    bool IsPlaying() const;
    bool IsPaused() const { return paused && Backend().IsAlive(voice); }
    // Plays `shot` once at Volume() * volumeScale, mixed with whatever plays.
    void PlayOneShot(AudioClip* shot, float volumeScale = 1.0f);

    void OnEnable() override;
    void OnDisable() override;

private:
    static AudioBackend& Backend() { return AudioBackend::Current(); }
    float EffectiveVolume(float scale) const { return mute ? 0.0f : volume * scale; }
    void ApplyVolume();
    void PruneShots();
    bool CanPlay(const char* operation) const;

    struct Shot {
        AudioVoice voice;
        float scale;
    };

    AudioClip* clip = nullptr;
    float volume = 1.0f;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = false;
    bool paused = false;
    AudioVoice voice;
    std::vector<Shot> shots;
};
