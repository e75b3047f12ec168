/*
 * Works out each answer afresh from run flags and stored choices. ReducedMotion() feeds three of
 * the others, so turning it on alone makes ScreenFlash(), CameraShake() and Rumble() false.
 */
#include "foundation/ComfortSettings.hpp"

#include "foundation/PlayerData.hpp"

bool ComfortSettings::ReducedMotion() { return Flags().reducedMotion || PlayerData::ReducedMotion(); }

bool ComfortSettings::ScreenFlash() { return !Flags().noFlash && !ReducedMotion() && PlayerData::ScreenFlashEnabled(); }

bool ComfortSettings::ColourBlindPalette() { return Flags().colourBlindPalette || PlayerData::ColourBlindPalette(); }

bool ComfortSettings::CameraShake() { return !Flags().noShake && !ReducedMotion() && PlayerData::CameraShakeEnabled(); }

bool ComfortSettings::Rumble() { return !ReducedMotion(); }
