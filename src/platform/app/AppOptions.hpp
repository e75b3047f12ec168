#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/app/DebugSwitches.hpp"
#include "platform/core/SafeAreaInsets.hpp"
#include "platform/input/KeyCode.hpp"

// A screenshot taken after the given game frame (1 is the first) has been drawn.
struct ScreenshotRequest {
    std::int64_t frame = 0;
    std::string path;
    bool operator==(const ScreenshotRequest&) const = default;
};

// Everything the command line can set; the defaults are a normal windowed run.
struct AppOptions {
    bool headless = false;
    // Game frames to run; 0 runs until quit (windowed) or HeadlessDefaultFrames (headless).
    std::int64_t frames = 0;
    static constexpr std::int64_t HeadlessDefaultFrames = 600;
    std::uint32_t seed = 1;
    bool seedGiven = false;
    std::string script;
    std::string report;
    // Every presented frame's phase times as CSV (--timings FILE).
    std::string timings;
    std::vector<ScreenshotRequest> screenshots;
    std::string dataDir;
    std::string lang;
    std::string log;
    int width = 540;
    int height = 960;
    bool fullscreen = false;
    // A simulated notch: the safe area's insets from the window's edges (--safe-area).
    SafeAreaInsets safeArea;
    // Empty: the application's default scene.
    std::string scene;
    bool autoplay = false;
    // Comfort for this run only (nothing stored changes): no screen flash, no camera
    // shake, reduced motion, the colour-blind item palette.
    bool noFlash = false;
    bool noShake = false;
    bool reducedMotion = false;
    // The game speed in percent for this run only (--game-speed 100|85|70); 0 keeps the
    // stored one.
    int gameSpeed = 0;
    // A recorded level to play back and check (--replay FILE); empty for a normal run.
    std::string replay;
    // This run's levels are neither counted in the statistics nor saved as replays.
    bool noStatistics = false;
    bool colourBlindPalette = false;
    // Settings for this run only, until the player changes them in the game: -1 leaves
    // a volume as stored; tap to steer; sound or music off.
    int soundVolume = -1;
    int musicVolume = -1;
    bool noSound = false;
    bool noMusic = false;
    bool tapToSteer = false;
    // --key ACTION=KEY, in command-line order; the game knows the actions.
    std::vector<std::pair<std::string, KeyCode>> keys;
    // Developer overlay switches on at start (--debug); F1, F2, F3 toggle them.
    DebugSwitches debug;
    // --ads: the ad network's overrides, "fill=F,delay=S,length=S" (checked when parsed).
    std::string ads;
    // --build-setting NAME=0|1, in command-line order; the game knows the names.
    std::vector<std::pair<std::string, bool>> buildSettings;
};
