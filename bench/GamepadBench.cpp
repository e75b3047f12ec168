#include <benchmark/benchmark.h>

#include <string>

#include "AllocationCounter.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Screen.hpp"
#include "platform/input/Gamepad.hpp"
#include "platform/input/VirtualGamepad.hpp"
#include "platform/render/NullRenderBackend.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/FocusNavigator.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "support/OwnApp.hpp"

namespace {

// One frame's read of a plugged-in pad: SDL's update, the hot-plug check, every button
// and the stick, with the stick moving every frame.
void BM_GamepadFrame(benchmark::State& state) {
    OwnApp app;
    Log::SetConsole(false);
    if (!Gamepad::Start(true) || !VirtualGamepad::Plug()) {
        state.SkipWithError("no virtual gamepad");
        return;
    }
    Gamepad::BeginFrame();
    float x = 0.0f;
    const auto before = AllocationCounter::Count();
    for (auto _ : state) {
        x = x > 0.9f ? -0.9f : x + 0.1f;
        VirtualGamepad::SetStick({x, 0.0f});
        Gamepad::BeginFrame();
        benchmark::DoNotOptimize(Gamepad::LeftStick());
    }
    state.counters["allocs/frame"] = ROSEFALL_ALLOCS_PER_ITERATION(state, before);
}
BENCHMARK(BM_GamepadFrame);

// The same with no pad plugged in: the per-frame look for one.
void BM_GamepadFrameWithoutPad(benchmark::State& state) {
    OwnApp app;
    Log::SetConsole(false);
    if (!Gamepad::Start(true)) {
        state.SkipWithError("no gamepad subsystem");
        return;
    }
    const auto before = AllocationCounter::Count();
    for (auto _ : state) {
        Gamepad::BeginFrame();
        benchmark::DoNotOptimize(Gamepad::Connected());
    }
    state.counters["allocs/frame"] = ROSEFALL_ALLOCS_PER_ITERATION(state, before);
}
BENCHMARK(BM_GamepadFrameWithoutPad);

// A popup-sized menu of 6 buttons on a 1080 x 1920 canvas.
struct Menu {
    OwnApp app;
    Scene scene;
    FocusNavigator* navigator = nullptr;

    Menu() {
        Log::SetConsole(false);
        Screen::SetSize(1080, 1920);
        GameObject* root = scene.CreateGameObject("Canvas");
        root->AddComponent<Canvas>();
        scene.CreateGameObject("EventSystem")->AddComponent<EventSystem>();
        for (int i = 0; i < 6; ++i) {
            GameObject* b = scene.CreateGameObject("Button" + std::to_string(i), &root->GetTransform());
            RectTransform& rt = RectTransform::Of(*b);
            rt.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
            rt.SetSizeDelta({400, 150});
            rt.SetAnchoredPosition({(i % 2) * 450.0f - 225.0f, (i / 2) * 250.0f - 250.0f});
            b->AddComponent<Image>();
            b->AddComponent<Button>();
        }
        navigator = scene.CreateGameObject("Focus")->AddComponent<FocusNavigator>();
        navigator->SetShown(true);
    }
};

// A menu frame with the ring shown and the pad resting: the focus checked and the ring
// drawn.
void BM_FocusRingFrame(benchmark::State& state) {
    Menu menu;
    NullRenderBackend backend({1080, 1920});
    menu.navigator->Focused();
    const auto before = AllocationCounter::Count();
    for (auto _ : state) {
        benchmark::DoNotOptimize(menu.navigator->Focused());
        menu.navigator->DrawScreen(backend);
    }
    state.counters["allocs/frame"] = ROSEFALL_ALLOCS_PER_ITERATION(state, before);
}
BENCHMARK(BM_FocusRingFrame);

// One d-pad press: every pressable button gathered and the nearest one that way taken.
void BM_FocusMove(benchmark::State& state) {
    Menu menu;
    bool right = true;
    const auto before = AllocationCounter::Count();
    for (auto _ : state) {
        menu.navigator->Move(right ? FocusNavigator::Direction::Right : FocusNavigator::Direction::Left);
        right = !right;
    }
    state.counters["allocs/move"] = ROSEFALL_ALLOCS_PER_ITERATION(state, before);
}
BENCHMARK(BM_FocusMove);

} // namespace
