/*
 * Creates one object holding the audio manager, with two child objects for its sources, and fills
 * the manager's clip table by walking the SoundType enum, all between BeginBuild and EndBuild.
 */
#include "scenes/GameAudio.hpp"

#include <string>

#include "foundation/AudioManager.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Scene.hpp"

namespace {

AudioSource* AddSource(Scene& scene, const char* name, Transform& parent) {
    return scene.CreateGameObject(name, &parent)->AddComponent<AudioSource>();
}

} // namespace

AudioManager& BuildGameAudio(Scene& scene) {
    // The manager sets the sources' volumes when it wakes, so it wakes once wired.
    scene.BeginBuild();
    GameObject* holder = scene.CreateGameObject("Audio");
    AudioSource* sounds = AddSource(scene, "Sound Source", holder->GetTransform());
    AudioSource* music = AddSource(scene, "Music Source", holder->GetTransform());
    auto* audio = holder->AddComponent<AudioManager>();
    audio->soundSource = sounds;
    audio->musicSource = music;
    for (const auto& [sound, name] : EnumTable<SoundType>::members) {
        const auto slot = static_cast<std::size_t>(EnumValue(sound));
        // Slots are indexed by enum value, so the table grows as needed and the members may come
        // in any order. With 2 slots, a value of 4 grows it to 5 and leaves slots 2 and 3 null
        // until their own members, if there are such, fill them.
        if (audio->sounds.size() <= slot) audio->sounds.resize(slot + 1, nullptr);
        audio->sounds[slot] = AudioClip::Load("audio/" + std::string(name) + ".wav");
    }
    audio->music = AudioClip::Load("audio/music_loop.wav");
    scene.EndBuild();
    return *audio;
}
