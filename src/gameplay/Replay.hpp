#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/input/GamepadButton.hpp"
#include "platform/input/KeyCode.hpp"

// One played level as a file: everything a fresh run of the game scene needs to play
// the same session again (the seed, the stored values the game reads, the run's flags,
// the play area) and the input of every frame from the scene's first frame to the
// level's end, as the frames on which it changed. The level's end (frame, outcome,
// score, lives, state hash) is what a playback must reach again.
//
// Files are outside input: Parse checks every field and every number's range and
// names the file, the field and the problem in its error.
class Replay {
public:
    // Version 2 added the gamepad and the rewarded video; version 1 files still play.
    static constexpr int FormatVersion = 2;
    static constexpr int OldestVersion = 1;
    // A replay of an hour's session is a few hundred kilobytes.
    static constexpr std::uintmax_t MaxFileBytes = 4 * 1024 * 1024;
    static constexpr std::int64_t MaxFrame = 100000000;
    static constexpr std::size_t MaxEvents = 2000000;
    static constexpr int MaxFinger = 31;
    static constexpr std::size_t MaxNameLength = 100;

    // One change of input. Touch positions are the play area's pixels from its
    // bottom-left corner, as Input has them, so a playback on a play area of the same
    // size reads the very same numbers (on another size they are scaled to it). The pad
    // is kept as the game reads it, not as the device reports it: its buttons held, and
    // its stick with the dead zone already taken out, so a playback needs no pad. The
    // rewarded video is kept as the game learnt of it: the frames on which the answer
    // to "is a video ready" changed, and the frame on which a shown video's outcome
    // reached the game, so a playback does not hang on the network's own time.
    enum class Kind {
        TouchDown,
        TouchMove,
        TouchUp,
        KeyDown,
        KeyUp,
        FocusLost,
        FocusGained,
        Click,
        PadPlug,
        PadUnplug,
        PadDown,
        PadUp,
        PadStick,
        VideoReady,
        VideoGone,
        VideoClosed,
    };
    // Where in its frame a click from code happened: with the frame's input (a script)
    // or during the components' update (the bot).
    enum class ClickPhase { Input, Update };
    struct Event {
        std::int64_t frame = 0;
        Kind kind = Kind::KeyDown;
        int finger = 0;
        glm::vec2 point{0.0f};
        KeyCode key = KeyCode::None;
        GamepadButton button = GamepadButton::South;
        // A click's button, or a plugged pad's name.
        std::string target;
        // The ready video's clip, and whether a closed one was watched to its end.
        int clip = 0;
        bool watchedToEnd = false;
        ClickPhase phase = ClickPhase::Input;
        bool operator==(const Event&) const = default;
    };

    enum class Outcome { Completed, Failed, Left };
    struct End {
        std::int64_t frame = 0;
        Outcome outcome = Outcome::Completed;
        int score = 0;
        int lives = 0;
        std::uint64_t stateHash = 0;
        bool operator==(const End&) const = default;
    };

    // The stored values the game scene reads while it plays, as they stood when the
    // scene was loaded.
    struct Stored {
        int currentLevelNumber = 1;
        int currentBackType = -1;
        bool tutorialShowed = false;
        bool levelStartRegistered = false;
        int gameSpeed = 100;
        bool screenFlash = true;
        bool cameraShake = true;
        bool reducedMotion = false;
        bool tapToSteer = false;
        // The keys bound to KeyBindings::Actions, in that order.
        std::array<KeyCode, 4> keys{KeyCode::LeftArrow, KeyCode::RightArrow, KeyCode::Space, KeyCode::P};
        bool operator==(const Stored&) const = default;
    };

    // The run's own settings: its flags and overrides, none of them stored.
    struct Run {
        // 0: the stored speed.
        int gameSpeed = 0;
        bool noFlash = false;
        bool noShake = false;
        bool reducedMotion = false;
        std::string ads;
        std::vector<std::pair<std::string, bool>> buildSettings;
        bool operator==(const Run&) const = default;
    };

    // The version the file was written in: a version 1 replay has no video events, and
    // plays back on the network's own frame clock as it was recorded.
    int version = FormatVersion;
    std::uint32_t seed = 1;
    // LevelDataDigest of the data the session was played with.
    std::uint64_t levelData = 0;
    glm::ivec2 screen{540, 960};
    Stored stored;
    Run run;
    // The level: its number, which level of the session it was (1 the first), the frame
    // of the session it was prepared on, and its game speed.
    int levelNumber = 1;
    int levelIndex = 1;
    std::int64_t levelStartFrame = 0;
    int levelSpeed = 100;
    End end;
    // Sorted by frame; within a frame in the order they happened.
    std::vector<Event> input;

    static const char* OutcomeName(Outcome outcome);

    std::string Serialize() const;
    // nullopt with error = "<file>: field '<name>': <problem>".
    static std::optional<Replay> Parse(const std::string& text, const std::string& fileName, std::string& error);
    static std::optional<Replay> Load(const std::string& path, std::string& error);
};
