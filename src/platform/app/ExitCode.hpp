#pragma once

// What the game's process returns (README, "Exit codes").
enum class ExitCode : int {
    Ok = 0,
    // Start-up failed: no window or renderer, no usable data folder (or HOME unset),
    // the --log file cannot be opened.
    StartFailed = 1,
    // A bad command line or a bad --script file.
    BadArguments = 2,
    // A data file (assets/data/*.json) the game cannot run with.
    BadData = 3,
    // The run itself went well but an output it was asked for (--report, --screenshot)
    // could not be written, or a screenshot's frame was never reached.
    OutputFailed = 4,
    // A --replay that does not play as recorded (or was recorded on other level data).
    ReplayDiffers = 4,
};

constexpr int ToInt(ExitCode code) { return static_cast<int>(code); }
