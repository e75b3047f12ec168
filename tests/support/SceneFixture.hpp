#pragma once

#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/Log.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/core/Screen.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/GamepadButton.hpp"
#include "platform/input/KeyCode.hpp"
#include "support/OwnApp.hpp"

// A fresh headless app per test, in an AppContext of its own: a new current Scene, fixed
// 60 Hz time, random numbers seeded with 1, a 1080 x 1920 screen, no input, an empty
// memory prefs store, a memory analytics sink (Analytics::FindSink<MemoryAnalyticsSink>()),
// a capturing log, an empty main-thread queue, and the ad network on the frames' clock
// without fill.
// Step() runs whole frames.
class SceneFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs n whole game frames (GameFrame::Step) at the fixed 60 Hz step.
    void Step(int frames = 1);
    // Steps until the condition holds or maxFrames pass; returns whether it held.
    template <class F>
    bool StepUntil(F condition, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (condition()) return true;
            Step();
        }
        return condition();
    }

    // Presses the named button as a tap would; false when it cannot be pressed now
    // (missing, hidden, disabled or under the screen lock).
    bool Click(const std::string& name);
    // Steps until the named button takes the press (after a popup's entry, a tutorial
    // page's second); false if it never does within maxFrames.
    bool ClickWhenReady(const std::string& name, int maxFrames = 120) {
        return StepUntil([&] { return Click(name); }, maxFrames);
    }
    // A key down for one frame and up the next, as the shell feeds it.
    void PressKey(KeyCode key);
    // The back key (Escape) the same way.
    void PressBack();
    // One frame with the virtual gamepad's state set as a script would: after the
    // frame's other input, before the pad is read.
    void PadFrame(const std::function<void()>& set = {});
    // Starts the pad subsystem (virtual pads only) and plugs the virtual pad in; the
    // game has found it when this returns.
    void PlugPad();
    // The virtual pad's button down for one frame and up the next.
    void PadPress(GamepadButton button);

    GameObject* Create(const std::string& name, Transform* parent = nullptr) {
        return scene->CreateGameObject(name, parent);
    }

    OwnApp app;
    std::unique_ptr<Scene> scene;
    std::unique_ptr<LogCapture> log;
};
