#pragma once

#include <cstdint>
#include <memory>

class GameManager;
class RenderBackend;
class Scene;
class SceneRenderer;
class SdlRenderBackend;

// Loads the real game scene into `scene` the way a headless run does (540 x 960 screen,
// seed 1, quiet log), starts level 1 from the main screen and returns its game manager;
// play begins after the 1-second start animation. The benchmark runs it in an app of its
// own (an OwnApp declared before the scene and the backend), so its time, input, pad and
// store start as on a fresh installation and go with it.
GameManager* LoadGameScene(Scene& scene);

// The steady input of the game benchmarks: the left arrow held for 45 frames of every 90.
void SteerBackAndForth(std::int64_t frame);

// The allocations of drawn game frames, by phase.
struct FrameAllocations {
    std::uint64_t stepping = 0;
    std::uint64_t drawing = 0;
};
// One game frame stepped, drawn and presented, its allocations added to `counted`.
void StepAndDraw(Scene& scene, SceneRenderer& renderer, RenderBackend& backend, FrameAllocations& counted);

// SDL's renderer in a hidden window of that size without vsync, on the offscreen driver
// unless SDL_VIDEODRIVER names another; nullptr when no video driver starts.
std::unique_ptr<SdlRenderBackend> OpenSdlBackend(int width, int height);
// The backend a drawing benchmark runs on, made active: the null one, or SDL's renderer on
// the offscreen driver at 540 x 960 (nullptr when no video driver starts).
std::unique_ptr<RenderBackend> OpenBenchBackend(bool sdl);
// Deactivates and destroys the backend (and, for SDL's, the video subsystem).
void CloseBenchBackend(std::unique_ptr<RenderBackend> backend, bool sdl);
