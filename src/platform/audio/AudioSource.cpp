/*
 * Plays one main clip and overlapping one-shots through the audio backend, keeping only their
 * voice handles. Play replaces the main voice, while PlayOneShot adds to a list; volume, pause and
 * stop calls go to both. Disabling the source stops it all, so enabling it again starts from the
 * beginning, if at all.
 */
#include "platform/audio/AudioSource.hpp"

#include <algorithm>

#include "platform/audio/AudioClip.hpp"
#include "platform/core/Log.hpp"

void AudioSource::SetVolume(float value) {
    volume = std::clamp(value, 0.0f, 1.0f);
    ApplyVolume();
}

void AudioSource::SetMute(bool value) {
    mute = value;
    ApplyVolume();
}

void AudioSource::ApplyVolume() {
    Backend().SetVolume(voice, EffectiveVolume(1.0f));
    // Each shot keeps its own scale, so a change of volume or mute is worked out afresh for it.
    for (const Shot& shot : shots) Backend().SetVolume(shot.voice, EffectiveVolume(shot.scale));
}

bool AudioSource::CanPlay(const char* operation) const {
    if (IsActiveAndEnabled()) return true;
    Log::Warning(std::string("AudioSource.") + operation + " on " + GetGameObject().ToString() +
                 ": the source is disabled or its object inactive");
    return false;
}

void AudioSource::Play() {
    if (!CanPlay("Play")) return;
    if (!clip) {
        Log::Warning("AudioSource.Play on " + GetGameObject().ToString() + ": no clip set");
        return;
    }
    Backend().Stop(voice);
    voice = Backend().Play(*clip, EffectiveVolume(1.0f), loop);
    paused = false;
}

void AudioSource::Pause() {
    if (paused) return;
    paused = true;
    Backend().Pause(voice);
    for (const Shot& shot : shots) Backend().Pause(shot.voice);
}

void AudioSource::UnPause() {
    if (!paused) return;
    paused = false;
    Backend().Resume(voice);
    for (const Shot& shot : shots) Backend().Resume(shot.voice);
}

void AudioSource::Stop() {
    Backend().Stop(voice);
    voice = {};
    for (const Shot& shot : shots) Backend().Stop(shot.voice);
    shots.clear();
    paused = false;
}

// Only the main voice counts: one-shots still sounding do not make this true.
bool AudioSource::IsPlaying() const { return !paused && Backend().IsAlive(voice); }

void AudioSource::PruneShots() {
    shots.erase(std::remove_if(shots.begin(), shots.end(),
                               [](const Shot& s) { return !Backend().IsAlive(s.voice); }),
                shots.end());
}

void AudioSource::PlayOneShot(AudioClip* shot, float volumeScale) {
    if (!CanPlay("PlayOneShot")) return;
    if (!shot) {
        Log::Warning("AudioSource.PlayOneShot on " + GetGameObject().ToString() + ": no clip given");
        return;
    }
    // Finished shots are dropped here, before the next is added, so the list does not grow with
    // every sound played.
    PruneShots();
    const AudioVoice v = Backend().Play(*shot, EffectiveVolume(volumeScale), false);
    if (v.Valid()) shots.push_back({v, volumeScale});
}

void AudioSource::OnEnable() {
    // Runs at each enabling, not just the first. Without a clip nothing is tried, which avoids
    // Play's warning.
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }
