// What the popups cost over play: whole game frames (input, game frame, drawing,
// present) of steady play in the real game scene with no popup, with the pause popup
// animating in and out over the running level the whole time (a 0.3 s entry, a 0.3 s
// exit, again), and with it open and still; through the null backend (the CPU side) and
// SDL's renderer on the offscreen driver (540 x 960). The goal: the animating frame
// within 1.2 x the frame alone, and no allocation per frame once the popup is open.
#include <memory>

#include <benchmark/benchmark.h>

#include "AllocationCounter.hpp"
#include "BenchGame.hpp"
#include "platform/app/GameFrame.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/Input.hpp"
#include "platform/render/NullRenderBackend.hpp"
#include "platform/render/SceneRenderer.hpp"
#include "ui/ViewManager.hpp"
#include "ui/popups/PausePopup.hpp"
#include "support/OwnApp.hpp"

namespace {

enum Mode { Alone = 0, Animating = 1, Open = 2 };
constexpr const char* ModeNames[] = {"game alone", "popup animating", "popup open"};
// A popup's entry or exit, in frames.
constexpr int Transition = 18;

// The popup opens and closes through the screen manager, as the popups do, but the
// level is not paused, so the game frame underneath costs what it costs in play.
void DrivePopup(Mode mode, std::int64_t frame) {
    ViewManager* view = ViewManager::Instance();
    if (mode == Open && frame == 0) view->ShowPopup(view->PausePopup, false);
    if (mode != Animating) return;
    if (frame % (2 * Transition) == 0) view->ShowPopup(view->PausePopup, false);
    if (frame % (2 * Transition) == Transition) view->HidePopup(view->PausePopup, false);
}

// Args: mode (0 game alone, 1 popup animating, 2 popup open), backend (0 null, 1 SDL).
void BM_PopupOverGameFrame(benchmark::State& state) {
    OwnApp app;
    const auto mode = static_cast<Mode>(state.range(0));
    const bool sdl = state.range(1) != 0;
    std::unique_ptr<RenderBackend> backend = OpenBenchBackend(sdl);
    if (!backend) {
        state.SkipWithError("no renderer");
        return;
    }
    state.SetLabel(std::string(ModeNames[mode]) + (state.range(1) ? " sdl" : " null"));
    {
        Scene scene;
        LoadGameScene(scene);
        SceneRenderer renderer;
        std::int64_t frame = 0;
        const auto run = [&](std::int64_t popupFrame) {
            Input::BeginFrame();
            SteerBackAndForth(frame);
            if (popupFrame >= 0) DrivePopup(mode, popupFrame);
            GameFrame::Step(scene, Time::FixedStep);
            renderer.Render(scene, *backend);
            backend->Present();
            ++frame;
        };
        // Settle: the start animation and several seconds of play, and (with a popup) a
        // few of its cycles, so every pool, text and sprite texture is warm.
        for (int i = 0; i < 600; ++i) run(i - 500);
        auto* counting = dynamic_cast<NullRenderBackend*>(backend.get());
        if (counting) counting->ResetCounters();
        const auto before = AllocationCounter::Count();
        std::int64_t popupFrame = mode == Open ? 1 : 100;
        for (auto _ : state) run(popupFrame++);
        state.counters["allocs/frame"] = ROSEFALL_ALLOCS_PER_ITERATION(state, before);
        // The draw calls a frame makes, which a software GL pays for on the main thread.
        if (counting) {
            state.counters["draws/frame"] = static_cast<double>(counting->DrawCalls()) / static_cast<double>(state.iterations());
        }
    }
    CloseBenchBackend(std::move(backend), sdl);
}
BENCHMARK(BM_PopupOverGameFrame)
    ->ArgsProduct({{Alone, Animating, Open}, {0, 1}})
    ->Iterations(1500)
    ->Unit(benchmark::kMicrosecond);

} // namespace
