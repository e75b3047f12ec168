#pragma once

#include "foundation/SoundType.hpp"

// The interface's sounds through the audio manager (nothing while the scene is torn
// down and no manager is left).
class UiSound {
public:
    static void Play(SoundType sound, bool forced = false);
    // A button's click.
    static void Click(bool forced = false) { Play(SoundType::ButtonClick, forced); }
};
