#pragma once

class AudioManager;
class Scene;

// The audio manager with its effects and music sources and every clip of the sound
// table (assets/audio/<SoundType member>.wav) and the music loop.
AudioManager& BuildGameAudio(Scene& scene);
