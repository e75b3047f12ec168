#pragma once

#include <functional>

#include "platform/core/Component.hpp"

class Text;

// Counts 3, 2, 1 over the paused level when it goes on after a continue, so the player
// has a finger back on the screen before anything moves. Each number pops in and
// settles; the object is hidden while idle. Runs on the tweening clock, which the game's
// pause does not stop.
class ResumeCountdown : public Component {
public:
    static constexpr int From = 3;
    static constexpr float NumberTime = 1.0f;

    // Scene data.
    Text* Label = nullptr;

    // Shows the count; `done` runs once the last number has had its second. A count
    // already running starts again, and its `done` is dropped.
    void Run(std::function<void()> done);
    bool IsRunning() const { return number > 0; }
    // The number on screen, 0 while idle.
    int Number() const { return number; }

    void OnDisable() override;

private:
    void ShowNumber(int value);

    int number = 0;
    std::function<void()> whenDone;
};
