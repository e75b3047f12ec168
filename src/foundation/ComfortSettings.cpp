#include "foundation/ComfortSettings.hpp"

#include "foundation/PlayerData.hpp"

bool ComfortSettings::ReducedMotion() { return flags.reducedMotion || PlayerData::ReducedMotion(); }

bool ComfortSettings::ScreenFlash() { return !flags.noFlash && !ReducedMotion() && PlayerData::ScreenFlashEnabled(); }

bool ComfortSettings::ColourBlindPalette() { return flags.colourBlindPalette || PlayerData::ColourBlindPalette(); }

bool ComfortSettings::CameraShake() { return !flags.noShake && !ReducedMotion() && PlayerData::CameraShakeEnabled(); }

bool ComfortSettings::Rumble() { return !ReducedMotion(); }
