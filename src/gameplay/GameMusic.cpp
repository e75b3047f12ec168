/*
 * Starts the track at zero volume, then compares the game's pause state with the last one seen on
 * each update and acts only on a change. As used here, FadeInMusic leads down to a pause or stop
 * and FadeOutMusic brings the sound back up. The music switch arrives through an event, held from
 * Start to OnDestroy.
 */
#include "gameplay/GameMusic.hpp"

#include "foundation/AudioManager.hpp"
#include "foundation/PlayerData.hpp"
#include "gameplay/GameManager.hpp"
#include "platform/audio/AudioSource.hpp"

void GameMusic::Start() {
    AudioManager* audio = AudioManager::Instance();
    if (!audio) return;
    audio->OnMusicStateChanged.Subscribe(this, &GameMusic::OnMusicSwitched);
    subscribed = true;
    audio->StartMusic();
    FadeUpFromSilence();
}

void GameMusic::OnDestroy() {
    if (!subscribed || AudioManager::ApplicationIsQuitting()) return;
    if (AudioManager* audio = AudioManager::Instance()) audio->OnMusicStateChanged.Unsubscribe(this, &GameMusic::OnMusicSwitched);
}

bool GameMusic::GamePaused() {
    const GameManager* manager = GameManager::Instance();
    return manager && manager->IsGamePaused();
}

void GameMusic::Update() {
    const bool paused = GamePaused();
    if (paused == pausedWithGame) return;
    pausedWithGame = paused;
    AudioManager* audio = AudioManager::Instance();
    if (paused) {
        // A resume that comes within the fade must not be undone by its completion.
        audio->FadeInMusic([this] {
            if (pausedWithGame) AudioManager::Instance()->PauseMusic();
        });
    } else {
        audio->ResumeMusic();
        audio->FadeOutMusic();
    }
}

void GameMusic::OnMusicSwitched() {
    AudioManager* audio = AudioManager::Instance();
    if (!PlayerData::MusicEnabled()) {
        // The setting is read again when the fade completes, so music switched back on meanwhile
        // is not stopped.
        audio->FadeInMusic([] {
            if (!PlayerData::MusicEnabled()) AudioManager::Instance()->StopMusic();
        });
        return;
    }
    audio->StartMusic();
    // A track switched on during a pause is started and paused at once, leaving Update something
    // to resume.
    if (pausedWithGame) {
        audio->PauseMusic();
    } else {
        FadeUpFromSilence();
    }
}

void GameMusic::FadeUpFromSilence() {
    AudioManager* audio = AudioManager::Instance();
    if (audio->musicSource) audio->musicSource->SetVolume(0.0f);
    audio->FadeOutMusic();
}
