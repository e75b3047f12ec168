#include <benchmark/benchmark.h>

#include <vector>

#include "AllocationCounter.hpp"
#include "gameplay/Replay.hpp"
#include "gameplay/ReplayInput.hpp"
#include "platform/core/Log.hpp"
#include "platform/input/Gamepad.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/VirtualGamepad.hpp"
#include "support/OwnApp.hpp"

namespace {

// What the replay recorder does every frame of a level played with a pad: take the
// frame's input (touches, keys, focus, the pad) and append its changes, here a stick
// that moves every frame. The recording's own growth is left out: its events are
// reserved beforehand.
void BM_ReplayRecordPadFrame(benchmark::State& state) {
    OwnApp app;
    Log::SetConsole(false);
    if (!Gamepad::Start(true) || !VirtualGamepad::Plug()) {
        state.SkipWithError("no virtual gamepad");
        return;
    }
    ReplayInput before;
    ReplayInput now;
    std::vector<Replay::Event> events;
    events.reserve(1 << 20);
    std::int64_t frame = 0;
    float x = 0.0f;
    const auto record = [&] {
        Input::BeginFrame();
        x = x > 0.9f ? -0.9f : x + 0.1f;
        VirtualGamepad::SetStick({x, 0.0f});
        Gamepad::BeginFrame();
        now.Take();
        now.AppendChanges(before, ++frame, events);
        std::swap(before, now);
        if (events.size() + 16 > events.capacity()) events.clear();
    };
    record();
    record();
    const auto allocations = AllocationCounter::Count();
    for (auto _ : state) record();
    state.counters["allocs/frame"] = ROSEFALL_ALLOCS_PER_ITERATION(state, allocations);
}
BENCHMARK(BM_ReplayRecordPadFrame);

} // namespace
