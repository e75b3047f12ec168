#pragma once

#include "platform/core/AppContext.hpp"

// The comfort switches as the game honours them: the player's stored choice
// (PlayerData), which the run's command-line flags can only turn further towards
// comfort (--no-flash, --no-shake, --reduced-motion, --colour-blind-palette never
// change what is stored). Reduced motion implies no flash, no shake and no gamepad
// rumble. Each read goes to the store.
struct ComfortRunFlags {
    bool noFlash = false;
    bool noShake = false;
    bool reducedMotion = false;
    bool colourBlindPalette = false;
};

class ComfortSettings {
public:
    using RunFlags = ComfortRunFlags;
    static void SetRunFlags(const RunFlags& value) { Flags() = value; }
    static const RunFlags& CurrentRunFlags() { return Flags(); }

    static bool ReducedMotion();
    static bool ScreenFlash();
    static bool CameraShake();
    static bool Rumble();
    static bool ColourBlindPalette();

private:
    static RunFlags& Flags() { return AppContext::Current().Get<RunFlags>(); }
};
