#pragma once

#include <functional>
#include <vector>

#include "gameplay/ContinueOffer.hpp"
#include "gameplay/GameManager.hpp"
#include "gameplay/LevelParams.hpp"
#include "gameplay/LevelsManager.hpp"
#include "heroine/Mirel.hpp"
#include "heroine/PlayerController.hpp"
#include "hud/LivesIndicator.hpp"
#include "platform/render/Camera.hpp"
#include "platform/services/MemoryAnalyticsSink.hpp"
#include "support/SceneFixture.hpp"

class AudioManager;

// A continue popup the test answers by hand.
class ScriptedContinueOffer : public ContinueOffer {
public:
    void Show(std::function<void(bool)> onClose) override {
        ++shown;
        pending = std::move(onClose);
    }
    void Answer(bool secondChance) {
        auto close = std::move(pending);
        pending = nullptr;
        if (close) close(secondChance);
    }
    int shown = 0;
    std::function<void(bool)> pending;
};

// A headless game world with the managers, the real heroine template, a camera of
// 10 x 5.625 world units on a 1080 x 1920 screen, HUD indicators without pictures, the
// memory store, an analytics sink and the game's audio manager with its clips. No
// tunnel unless a test adds one.
class GameFixture : public SceneFixture {
protected:
    void SetUp() override;

    // Prepares a level with StartGame as completion and steps through the 1-second
    // start animation until play begins.
    void StartLevel();
    // Runs one frame with input injected before it, as the shell does.
    void FrameWithInput(const std::function<void()>& inject);

    GameObject* cameraHolder = nullptr;
    Camera* camera = nullptr;
    GameManager* manager = nullptr;
    LevelsManager* levels = nullptr;
    PlayerController* controller = nullptr;
    LevelParams* defaults = nullptr;
    LivesIndicator* lives = nullptr;
    ScriptedContinueOffer continueOffer;
    MemoryAnalyticsSink* analytics = nullptr;
    // With every clip of the game; silent (the null audio backend).
    AudioManager* audio = nullptr;
};
