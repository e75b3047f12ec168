/*
 * Holds play's tuning values as compile-time constants, with no state and nothing to construct.
 * Being static constexpr members they are implicitly inline, so any number of source files can
 * include them without a separate definition.
 */
#pragma once

#include <string_view>

// Tuning constants of play. Sizes given as fractions are fractions of the screen width
// (ScreenGeometry::ScreenRect) times the ratio correction; times are seconds; lerp factors
// are applied once per 60 Hz frame.
struct GameData {
    // With a screen 10 units wide and a ratio correction of 1, a fraction of 0.25 comes to 2.5
    // units.
    static constexpr float MirelWidth = 0.25f;
    static constexpr float RoseWidth = 0.12f;
    static constexpr float HeartBonusWidth = 0.165f;
    static constexpr float BubbleBonusWidth = 0.18f;
    static constexpr float SweetBonusWidth = 0.132f;
    static constexpr float PotionBonusWidth = 0.187f;
    static constexpr float TeapotBonusWidth = 0.165f;
    static constexpr float ClockBonusWidth = 0.165f;
    static constexpr float UmbrellaBonusWidth = 0.18f;
    static constexpr float CardWidth = 0.15f;
    static constexpr float MinRangeBetweenItems = 0.1f;
    static constexpr float TunnelWidth = 1.05f;
    static constexpr float TunnelPartOffset = 2.5f;
    static constexpr float TunnelSafeWidth = 0.45f;
    static constexpr float TunnelBackParallaxSpeed = 0.8f;
    static constexpr float TunnelItemDeleteTriggerValue = 4.0f;
    // As a lerp factor, 0.15 closes 15% of the remaining gap each frame, leaving about 20% after
    // ten frames (0.85 to the tenth power); the vertical 0.05 leaves about 60%. A higher value
    // follows faster.
    static constexpr float CameraInertiaHorizontal = 0.15f;
    static constexpr float CameraInertiaVertical = 0.05f;
    static constexpr float MirelInertia = 0.07f;
    static constexpr float MirelGodModeTime = 2.0f;
    // MirelGodModeTime holds 20 of these intervals (2.0 / 0.1); changing either one changes that
    // count.
    static constexpr float GodModeBlinkTime = 0.1f;
    static constexpr float KnockWallRange = 0.2f;
    static constexpr float KnockWallTime = 0.1f;
    static constexpr float LiveReceiveTime = 0.3f;
    static constexpr float PopupScoreTime = 0.5f;
    static constexpr float BonusScaleTime = 0.2f;
    static constexpr int AdditionalBubbleScore = 1000;
    static constexpr int AdditionalHeartScore = 1000;
    static constexpr float BubbleAppearTime = 0.2f;
    static constexpr int CheshirNextStateScore = 300;
    static constexpr float CheshirMagnetTime = 7.0f;
    static constexpr float CheshirRosesTime = 5.0f;
    static constexpr float CheshirBlastTime = 7.0f;
    // A factor and not a chance: 0.2 becomes 0.6, and a base chance above one third goes past 1.
    static constexpr float CheshirRosesChanceMult = 3.0f;
    static constexpr float CheshirMagnetMagnetizedSpeed = 8.0f;
    static constexpr float CheshirBlastWaveTime = 1.0f;
    // The views point at string literals, which live for the whole run, so they can be kept
    // without copying.
    static constexpr std::string_view TunnelWallTag = "TunnelWall";
    static constexpr std::string_view TunnelItemTag = "TunnelItem";
    static constexpr float PopupAppearTime = 0.3f;
    static constexpr float PopupDisappearTime = 0.3f;
    static constexpr float PopupBackgroundAlpha = 0.5f;
};
