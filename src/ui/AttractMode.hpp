#pragma once

#include <cstdint>
#include <functional>

#include "platform/core/Component.hpp"

class GameObject;
class Text;

// The attract mode: after IdleSeconds on the main screen without the player's touch,
// click, key or pad (no popup open, the window in front), the bot plays the player's
// level behind the dimmed menu with a "demo" label, one level after another. Any input
// ends it and the menu is as it was; the input that ended it does nothing else (the
// veil takes the touch, the back key is held, the menus do not take the pad on that
// frame).
//
// Nothing of a demo is kept: its levels run with GameManager::Demo set, so they report
// no analytics event, store no score, progress or theme, and are left out of the run's
// counts.
class AttractMode : public Component {
public:
    static constexpr float IdleSeconds = 20.0f;
    // How long a finished demo level stays on screen before the next one starts.
    static constexpr float NextLevelSeconds = 2.0f;

    // Scene data: the main screen's backdrop (hidden while a demo plays, so the level
    // shows), the veil over the menu that dims it and takes touches, its label, and what
    // adds the autoplay bot that plays (on the first demo; disabled between demos).
    GameObject* Backdrop = nullptr;
    GameObject* Veil = nullptr;
    Text* Label = nullptr;
    std::function<Component*()> MakeBot;

    bool Running() const { return running; }
    // While a demo plays, and on the frame it ends: input belongs to the attract mode.
    bool HoldsInput() const;
    // Demos started since the scene loaded.
    int Demos() const { return demos; }

    void Update() override;
    void OnDisable() override;

private:
    bool PlayerActed();
    bool IdleScreen() const;
    void StartDemo();
    void PlayDemoLevel();
    void StopDemo();
    void PulseLabel() const;

    Component* bot = nullptr;
    bool running = false;
    bool holdingBack = false;
    float idle = 0.0f;
    float finishedFor = 0.0f;
    std::uint64_t seenActions = 0;
    std::int64_t endedFrame = -1;
    int demos = 0;
};
