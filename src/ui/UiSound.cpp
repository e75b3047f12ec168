/*
 * Passes a sound on to the audio manager, which is looked up on each call.
 */
#include "ui/UiSound.hpp"

#include "foundation/AudioManager.hpp"

void UiSound::Play(SoundType sound, bool forced) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(sound, forced);
}
