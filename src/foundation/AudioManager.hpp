#pragma once

#include <functional>
#include <string>
#include <vector>

#include "foundation/Singleton.hpp"
#include "foundation/SoundType.hpp"
#include "platform/core/Event.hpp"

class AudioClip;
class AudioSource;

// Plays the game's sound effects and its music track through two sources of the scene.
// The stored switches SoundEnabled and MusicEnabled are read at the moment something
// would play, so a switch takes effect at the next sound.
class AudioManager : public Singleton<AudioManager> {
public:
    // Scene data: the clip of SoundType value i sits at index i.
    std::vector<AudioClip*> sounds;
    AudioClip* music = nullptr;
    float soundPower = 0.6f;
    float musicPower = 0.5f;
    AudioSource* musicSource = nullptr;
    AudioSource* soundSource = nullptr;

    // Raised when OnOffSound / OnOffMusic change a stored switch.
    Event OnSounsStateChanged;
    Event OnMusicStateChanged;

    // Plays the effect once, mixed with what already sounds, unless sound is switched
    // off and the call is not forced.
    void PlaySound(SoundType sound, bool forced = false);

    // Starts the track from its beginning, looping, when music is switched on.
    void StartMusic();
    void StopMusic();
    void PauseMusic();
    // Picks the track up where it was paused, when music is switched on.
    void ResumeMusic();

    // The stored switch under `musicOrSound` (a key of PlayerPrefsKeys); on when absent.
    static bool GetOn(const std::string& musicOrSound);
    void OnOffSound(bool on);
    void OnOffMusic(bool on);

    // The music's volume runs down to 0 over 0.1 s, then `callback` runs; the name is
    // the one the scene's controls know it by.
    void FadeInMusic(std::function<void()> callback);
    // The music's volume runs back up to MusicVolume() over 0.1 s.
    void FadeOutMusic();

    // The sources' volumes: soundPower and musicPower scaled by the player's volume
    // settings (PlayerData::SoundVolume, MusicVolume).
    float SoundVolume() const;
    float MusicVolume() const;
    // Sets both sources to those volumes, after the player changed one.
    void ApplyVolumes();

    void Awake() override;

private:
    void FadeMusicVolume(float from, float to, std::function<void()> completion);
    void SetMusicVolume(float volume);
};
