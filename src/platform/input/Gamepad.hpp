#pragma once

#include <string>

#include <glm/glm.hpp>

#include "platform/core/Event.hpp"
#include "platform/input/GamepadButton.hpp"

// The player's gamepad through SDL's game-controller layer, which names a pad's buttons
// and sticks by place from its built-in mapping database, the SDL_GAMECONTROLLERCONFIG
// variable and the mappings the app adds (GamepadMappings). One pad plays: the first one
// found; when it goes, the next one plugged in takes over.
//
// Frame contract: the shell calls BeginFrame() once a frame after the frame's other
// input (events, script); it reads the pad's state, notices pads plugged in or pulled
// out, and raises OnConnected / OnDisconnected there. The game frame then reads the
// state. The pad is polled, not read from events, so headless runs (which pump no
// events) see it exactly as the window does.
class Gamepad {
public:
    // Stick deflections below this share of the full travel read as zero: worn sticks
    // rest a little off centre.
    static constexpr float DeadZone = 0.25f;

    // A stick axis in -1..1 with the dead zone taken out: zero inside it, then rising
    // evenly to 1 at full travel, so a push just past the dead zone is a small one.
    static float ApplyDeadZone(float value, float deadZone = DeadZone);

    // Starts SDL's game-controller subsystem. headless: only virtual pads are opened (a
    // headless run must not depend on what is plugged into the machine), and they are
    // read without window focus, which a headless run's hidden window never has.
    // False, with an error in the log, when SDL cannot start it.
    static bool Start(bool headless);
    static void Stop();
    static bool Started();

    static void BeginFrame();

    static bool Connected();
    // The pad's name as its mapping gives it; empty without a pad.
    static const std::string& Name();

    static bool GetButton(GamepadButton button);
    // The button went down in this frame.
    static bool GetButtonDown(GamepadButton button);
    // The left stick with the dead zone applied to each axis; x right, y up.
    static glm::vec2 LeftStick();
    // A button went down in this frame or the stick is pushed past its dead zone.
    static bool Active();

    // Shakes the pad's motors: strength 0..1, for seconds. Pads without motors ignore it.
    static void Rumble(float strength, float seconds);
    // Rumbles asked of the pads over the run (whether or not a pad could shake).
    static int Rumbles();

    static Event& OnConnected();
    static Event& OnDisconnected();
    // Pads connected over the run: tells a pad swapped within one frame from the same pad.
    static int Connections();

    // A replay played back: no device is read, however many are plugged in; the pad is
    // what the Feed calls say, from the frame's input on, with the same events and
    // readings a pad read from SDL gives. Reset() ends it.
    static void ReadFedOnly();
    static bool FedOnly();
    static void FeedConnected(const std::string& name);
    static void FeedDisconnected();
    static void FeedButton(GamepadButton button, bool held);
    // The stick as LeftStick() gives it, the dead zone already applied.
    static void FeedStick(glm::vec2 stick);

    // Closes the pad, unplugs the virtual one and forgets every state and subscriber;
    // the subsystem stays as it is. Used between app runs and tests.
    static void Reset();
};
