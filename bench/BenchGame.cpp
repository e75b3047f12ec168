/*
 * Gives the game benchmarks a shared setup, input pattern, measured frame and render backend. A
 * benchmark opens a backend, loads the scene, then steers and steps frame by frame, and closes the
 * backend last. Allocation figures come from the calling thread's counter, so work on other
 * threads is not included.
 */
#include "BenchGame.hpp"

#include <cstdlib>
#include <memory>

#include <SDL2/SDL.h>

#include "AllocationCounter.hpp"
#include "gameplay/GameManager.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/core/Screen.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/Input.hpp"
#include "platform/render/NullRenderBackend.hpp"
#include "platform/render/SceneRenderer.hpp"
#include "platform/render/SdlRenderBackend.hpp"
#include "platform/app/GameFrame.hpp"
#include "scenes/GameScene.hpp"
#include "ui/ViewManager.hpp"
#include "ui/screens/GameScreen.hpp"

GameManager* LoadGameScene(Scene& scene) {
    Log::SetConsole(false);
    Screen::SetSize(540, 960);
    // Seeded before the load, so random draws made while the scene is built repeat from run to
    // run.
    Random::Seed(1);
    RegisterGameScene();
    SceneManager::LoadSceneNow(scene, "Game");
    // The first frame opens the main screen; the level starts as the play button would.
    GameFrame::Step(scene, Time::FixedStep);
    if (auto* game = ViewManager::GetScreen<GameScreen>()) game->Show();
    return scene.FindObjectOfType<GameManager>();
}

void SteerBackAndForth(std::int64_t frame) {
    // Only the edges are sent: down at frame 0, up at 45, down again at 90. Frames must therefore
    // be passed consecutively.
    if (frame % 90 == 0) Input::KeyDown(KeyCode::LeftArrow);
    if (frame % 90 == 45) Input::KeyUp(KeyCode::LeftArrow);
}

void StepAndDraw(Scene& scene, SceneRenderer& renderer, RenderBackend& backend, FrameAllocations& counted) {
    std::uint64_t mark = AllocationCounter::Count();
    GameFrame::Step(scene, Time::FixedStep);
    counted.stepping += AllocationCounter::Count() - mark;
    // Marked afresh so that drawing excludes what the step allocated.
    mark = AllocationCounter::Count();
    renderer.Render(scene, backend);
    backend.Present();
    counted.drawing += AllocationCounter::Count() - mark;
}

std::unique_ptr<SdlRenderBackend> OpenSdlBackend(int width, int height) {
    // The final 0 keeps a value already set; SDL reads the variable when video starts, so this
    // comes first.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return nullptr;
    WindowOptions window;
    window.width = width;
    window.height = height;
    window.hidden = true;
    window.vsync = false;
    return SdlRenderBackend::Create(window);
}

std::unique_ptr<RenderBackend> OpenBenchBackend(bool sdl) {
    std::unique_ptr<RenderBackend> backend;
    if (!sdl) {
        backend = std::make_unique<NullRenderBackend>(glm::ivec2(540, 960));
    } else {
        backend = OpenSdlBackend(540, 960);
    }
    RenderBackend::SetActive(backend.get());
    return backend;
}

void CloseBenchBackend(std::unique_ptr<RenderBackend> backend, bool sdl) {
    // Cleared before the backend dies, so the active pointer never dangles; the renderer goes
    // before its video subsystem.
    RenderBackend::SetActive(nullptr);
    backend.reset();
    if (sdl) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
