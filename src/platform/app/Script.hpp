#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/input/GamepadButton.hpp"
#include "platform/input/KeyCode.hpp"

class Scene;

// A list of input actions by game frame, for headless and windowed runs (README,
// "Scripts"). One action a line:
//   <frame> touch down|move|up <finger> <x> <y>   x, y in 0..1, y from the top
//   <frame> key down|up|press <key>                left, right, space, back, ...
//   <frame> click <ObjectName>                     presses a button by object name
//   <frame> focus lost|gained                      the window loses or regains focus
//   <frame> pad plug|unplug                        the virtual gamepad comes or goes
//   <frame> pad down|up|press <button>             south, east, start, left, ...
//   <frame> pad stick <x> <y>                      the left stick, each -1..1, y up
// '#' starts a comment; blank lines are skipped. Frames count from 1.
class Script {
public:
    enum class Kind {
        TouchDown,
        TouchMove,
        TouchUp,
        KeyDown,
        KeyUp,
        KeyPress,
        Click,
        FocusLost,
        FocusGained,
        PadPlug,
        PadUnplug,
        PadDown,
        PadUp,
        PadPress,
        PadStick
    };
    struct Action {
        std::int64_t frame = 0;
        Kind kind = Kind::KeyDown;
        int finger = 0;
        glm::vec2 point{0.0f};  // normalised, y from the top; the stick's -1..1, y up
        KeyCode key = KeyCode::None;
        GamepadButton button = GamepadButton::South;
        std::string target;
        int line = 0;
    };

    // A script is a few hundred lines; a larger file is refused unread.
    static constexpr std::uintmax_t MaxFileBytes = 16 * 1024 * 1024;

    // nullopt with error = "<file>:<line>: <reason>" for the first bad line.
    static std::optional<Script> Parse(std::string_view text, const std::string& fileName, std::string& error);
    static std::optional<Script> Load(const std::string& path, std::string& error);

    // Feeds Input with the actions of `frame` (after Input::BeginFrame, before the game
    // frame); "press" releases the key on the next frame. Clicks that find no pressable
    // object are logged as errors (the run goes on).
    void Apply(std::int64_t frame, Scene& scene);

    const std::vector<Action>& Actions() const { return actions; }
    // Whether some line presses or holds the key.
    bool UsesKey(KeyCode key) const;
    // Whether any line plays the virtual gamepad (the run then starts the pad subsystem).
    bool UsesGamepad() const;
    const std::string& FileName() const { return fileName; }

private:
    std::vector<Action> actions;  // sorted by frame, file order within a frame
    std::size_t next = 0;
    std::vector<KeyCode> releaseNextFrame;
    std::vector<KeyCode> releasing;
    std::vector<GamepadButton> padReleaseNextFrame;
    std::vector<GamepadButton> padReleasing;
    std::string fileName;
};
