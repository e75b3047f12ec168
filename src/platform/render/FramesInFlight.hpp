#pragma once

#include <array>
#include <cstdint>
#include <memory>

struct SDL_Renderer;

// Keeps the GL driver at most MaxFrames presented frames behind the game. Without a
// display that blocks on vsync (the offscreen driver, a window without vsync), nothing
// else waits for the driver: a software GL queues every frame it is handed, and its
// memory grows with the frames run. After each present a fence marks the frame's end;
// the fence of the frame MaxFrames back is waited for, so the game and the driver still
// overlap by a frame. Where GL fences are missing, a one-pixel read-back every MaxFrames
// presents does the same waiting. SDL's software renderer draws as it is called and
// needs neither.
class FramesInFlight {
public:
    static constexpr int MaxFrames = 2;

    FramesInFlight(SDL_Renderer* renderer, bool softwareRenderer);
    ~FramesInFlight();
    FramesInFlight(const FramesInFlight&) = delete;
    FramesInFlight& operator=(const FramesInFlight&) = delete;

    // Right after SDL_RenderPresent, on the thread that renders (its GL context current).
    void AfterPresent();
    // Forgets the fences (before the GL context goes, or after a device reset).
    void Drop();

    enum class Method { None, Fence, ReadBack };
    Method InUse() const { return method; }

private:
    struct GlFunctions;

    void ReadOnePixel();

    SDL_Renderer* renderer;
    Method method = Method::None;
    std::unique_ptr<GlFunctions> gl;
    // GLsync handles.
    std::array<void*, MaxFrames> fences{};
    std::uint64_t presents = 0;
};
