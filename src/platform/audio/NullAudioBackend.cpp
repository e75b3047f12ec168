/*
 * Stands in for a mixer by bookkeeping alone: a play takes a slot, stamps it with the game clock
 * and returns the slot's index and generation as the voice. The other calls look that pair up
 * again, so a handle whose slot was stopped or reused is ignored. Nothing runs when a clip ends;
 * IsAlive compares the clock with the start time whenever it is asked.
 */
#include "platform/audio/NullAudioBackend.hpp"

#include "platform/audio/AudioClip.hpp"
#include "platform/core/Time.hpp"

AudioVoice NullAudioBackend::Play(AudioClip& clip, float volume, bool loop) {
    ++playCount;
    lastPlayed = &clip;
    // The first slot whose voice has ended is reused, so the vector grows only when all its voices
    // are alive.
    std::size_t index = 0;
    while (index < slots.size() && IsAlive({static_cast<int>(index), slots[index].generation})) ++index;
    if (index == slots.size()) slots.emplace_back();
    Slot& slot = slots[index];
    slot.generation++;
    slot.active = true;
    slot.loop = loop;
    slot.paused = false;
    slot.length = clip.Length();
    slot.volume = volume;
    slot.start = Time::TimeSinceStart();
    return {static_cast<int>(index), slot.generation};
}

NullAudioBackend::Slot* NullAudioBackend::Find(AudioVoice voice) {
    return const_cast<Slot*>(static_cast<const NullAudioBackend*>(this)->Find(voice));
}

const NullAudioBackend::Slot* NullAudioBackend::Find(AudioVoice voice) const {
    if (voice.channel < 0 || voice.channel >= static_cast<int>(slots.size())) return nullptr;
    const Slot& slot = slots[static_cast<std::size_t>(voice.channel)];
    return slot.generation == voice.generation && slot.active ? &slot : nullptr;
}

void NullAudioBackend::SetVolume(AudioVoice voice, float volume) {
    if (Slot* slot = Find(voice)) slot->volume = volume;
}

void NullAudioBackend::Pause(AudioVoice voice) {
    Slot* slot = Find(voice);
    // A clip that has run out must stay ended: marking it paused would make IsAlive true again.
    if (!slot || slot->paused || !IsAlive(voice)) return;
    slot->paused = true;
    slot->pausedAt = Time::TimeSinceStart();
}

// A 3 second clip started at 10 and paused from 11 to 15 gets start 14, so it ends at 17.
void NullAudioBackend::Resume(AudioVoice voice) {
    Slot* slot = Find(voice);
    if (!slot || !slot->paused) return;
    slot->paused = false;
    // Paused time does not count towards the clip's length.
    slot->start += Time::TimeSinceStart() - slot->pausedAt;
}

void NullAudioBackend::Stop(AudioVoice voice) {
    if (Slot* slot = Find(voice)) slot->active = false;
}

bool NullAudioBackend::IsAlive(AudioVoice voice) const {
    const Slot* slot = Find(voice);
    if (!slot) return false;
    if (slot->loop || slot->length <= 0.0f || slot->paused) return true;
    return Time::TimeSinceStart() - slot->start < static_cast<double>(slot->length);
}

float NullAudioBackend::VolumeOf(AudioVoice voice) const {
    return IsAlive(voice) ? Find(voice)->volume : -1.0f;
}
