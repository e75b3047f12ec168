/*
 * Gates every sound and music start on the player's stored switches and sets the two sources'
 * volumes from the stored settings. Awake applies those volumes first; later a fade writes
 * straight to the music source through the scene's Tweener. A source left null makes the calls
 * that use it do nothing.
 */
#include "foundation/AudioManager.hpp"

#include "foundation/PlayerData.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/store/Prefs.hpp"
#include "platform/tween/Tweener.hpp"

namespace {

constexpr float MusicFadeTime = 0.1f;

} // namespace

void AudioManager::Awake() { ApplyVolumes(); }

float AudioManager::SoundVolume() const {
    // Both operands are cast to float because an integer division would drop the fraction: at half
    // of MaxVolume a soundPower of 0.6 gives 0.3.
    return soundPower * static_cast<float>(PlayerData::SoundVolume()) / static_cast<float>(PlayerData::MaxVolume);
}

float AudioManager::MusicVolume() const {
    return musicPower * static_cast<float>(PlayerData::MusicVolume()) / static_cast<float>(PlayerData::MaxVolume);
}

void AudioManager::ApplyVolumes() {
    if (soundSource) soundSource->SetVolume(SoundVolume());
    if (musicSource) musicSource->SetVolume(MusicVolume());
}

void AudioManager::PlaySound(SoundType sound, bool forced) {
    if (!forced && !PlayerData::SoundEnabled()) return;
    // A negative value would wrap to a huge slot, so the one size check covers both ends and leads
    // to the logged error.
    const auto slot = static_cast<std::size_t>(EnumValue(sound));
    AudioClip* clip = slot < sounds.size() ? sounds[slot] : nullptr;
    if (!clip) {
        Log::Error("Audio clip not found " + std::string(EnumName(sound)));
        return;
    }
    if (soundSource) soundSource->PlayOneShot(clip);
}

void AudioManager::StartMusic() {
    if (!PlayerData::MusicEnabled() || !musicSource) return;
    musicSource->SetClip(music);
    musicSource->SetLoop(true);
    musicSource->Play();
}

void AudioManager::StopMusic() {
    if (musicSource) musicSource->Stop();
}

void AudioManager::PauseMusic() {
    if (musicSource && musicSource->IsPlaying()) musicSource->Pause();
}

void AudioManager::ResumeMusic() {
    if (PlayerData::MusicEnabled() && musicSource) musicSource->UnPause();
}

bool AudioManager::GetOn(const std::string& musicOrSound) { return Prefs::Store().GetInt(musicOrSound, 1) == 1; }

void AudioManager::OnOffSound(bool on) {
    if (on == PlayerData::SoundEnabled()) return;
    // Stored before the event is raised, so listeners that read the switch see the new state.
    PlayerData::SetSoundEnabled(on);
    OnSounsStateChanged.Invoke();
}

void AudioManager::OnOffMusic(bool on) {
    if (on == PlayerData::MusicEnabled()) return;
    PlayerData::SetMusicEnabled(on);
    OnMusicStateChanged.Invoke();
}

void AudioManager::FadeInMusic(std::function<void()> callback) { FadeMusicVolume(MusicVolume(), 0.0f, std::move(callback)); }

void AudioManager::FadeOutMusic() { FadeMusicVolume(0.0f, MusicVolume(), nullptr); }

void AudioManager::FadeMusicVolume(float from, float to, std::function<void()> completion) {
    // Each step overwrites the source's volume, so a volume set by ApplyVolumes during a fade
    // lasts only until the next step.
    TweenHandle fade = GetGameObject().GetScene().Service<Tweener>().Value(
        &GetGameObject(), from, to, MusicFadeTime, [this](float volume) { SetMusicVolume(volume); });
    if (completion) fade.OnComplete(std::move(completion));
}

void AudioManager::SetMusicVolume(float volume) {
    if (musicSource) musicSource->SetVolume(volume);
}
