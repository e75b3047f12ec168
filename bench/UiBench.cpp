#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include <SDL2/SDL.h>

#include "AllocationCounter.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Screen.hpp"
#include "platform/core/Time.hpp"
#include "platform/render/NullRenderBackend.hpp"
#include "platform/render/SdlRenderBackend.hpp"
#include "platform/render/SpriteLibrary.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace {

// A HUD-sized canvas: 5 panels anchored around the screen, each with a backdrop image,
// 5 more images (icons, one filled bar) and 4 texts: 30 images and 20 texts in a tree
// three levels deep, one panel inside a canvas group.
struct Hud {
    Scene scene;
    Canvas* canvas = nullptr;
    std::vector<Text*> texts;
    std::vector<Image*> bars;

    Hud() {
        Log::SetConsole(false);
        Screen::SetSize(1080, 1920);
        const Sprite* icon = SpriteLibrary::Shared().Add(
            "bench/icon", R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100"><circle cx="50" cy="50" r="40"/></svg>)");
        GameObject* root = scene.CreateGameObject("Canvas");
        canvas = root->AddComponent<Canvas>();
        const glm::vec2 anchors[5] = {{0, 1}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {1, 0}};
        for (int p = 0; p < 5; ++p) {
            GameObject* panel = scene.CreateGameObject("Panel", &root->GetTransform());
            RectTransform& prt = RectTransform::Of(*panel);
            prt.SetAnchors(anchors[p], anchors[p]);
            prt.SetPivot(anchors[p]);
            prt.SetSizeDelta({400, 300});
            panel->AddComponent<Image>()->SetColor({0, 0, 0, 0.5f});
            if (p == 2) panel->AddComponent<CanvasGroup>()->SetAlpha(0.8f);
            for (int i = 0; i < 5; ++i) {
                GameObject* e = scene.CreateGameObject("Icon", &panel->GetTransform());
                RectTransform& rt = RectTransform::Of(*e);
                rt.SetAnchors({0.1f + 0.2f * i, 0.7f}, {0.1f + 0.2f * i, 0.7f});
                rt.SetSizeDelta({60, 60});
                auto* image = e->AddComponent<Image>();
                image->SetSprite(icon);
                if (i == 0) {
                    image->SetType(Image::Type::Filled);
                    bars.push_back(image);
                }
            }
            for (int i = 0; i < 4; ++i) {
                GameObject* e = scene.CreateGameObject("Text", &panel->GetTransform());
                RectTransform& rt = RectTransform::Of(*e);
                rt.SetAnchors({0, 0.1f + 0.12f * i}, {1, 0.1f + 0.12f * i});
                rt.SetSizeDelta({-20, 40});
                auto* text = e->AddComponent<Text>();
                text->SetText("Label " + std::to_string(p * 4 + i));
                text->SetFontSize(32);
                texts.push_back(text);
            }
        }
    }
};

// Layout and draw of a HUD whose content does not change: the steady state of a frame.
void BM_UiHudFrame(benchmark::State& state) {
    Hud hud;
    NullRenderBackend backend({1080, 1920});
    hud.canvas->DrawScreen(backend);
    const auto before = AllocationCounter::Count();
    for (auto _ : state) {
        Time::BeginFrame(Time::FixedStep);
        hud.canvas->DrawScreen(backend);
    }
    state.counters["allocs/frame"] = ROSEFALL_ALLOCS_PER_ITERATION(state, before);
    state.counters["draws/frame"] = static_cast<double>(backend.DrawCalls()) / static_cast<double>(state.iterations() + 1);
}
BENCHMARK(BM_UiHudFrame);

// The same with the filled bars moving and the HUD sliding (every element's world
// matrix changes), as during a popup's entry.
void BM_UiHudFrameAnimated(benchmark::State& state) {
    Hud hud;
    NullRenderBackend backend({1080, 1920});
    hud.canvas->DrawScreen(backend);
    Transform& panel = hud.canvas->GetTransform().GetChild(0)->GetGameObject().GetTransform();
    float t = 0.0f;
    const auto before = AllocationCounter::Count();
    for (auto _ : state) {
        t += 0.01f;
        for (Image* bar : hud.bars) bar->SetFillAmount(t - static_cast<float>(static_cast<int>(t)));
        panel.SetLocalPosition({0.0f, -t, 0.0f});
        hud.canvas->DrawScreen(backend);
    }
    state.counters["allocs/frame"] = ROSEFALL_ALLOCS_PER_ITERATION(state, before);
}
BENCHMARK(BM_UiHudFrameAnimated);

// A touch raycast through the HUD (what the event system does per touch per frame,
// after the canvases were laid out).
void BM_UiRaycast(benchmark::State& state) {
    Hud hud;
    NullRenderBackend backend({1080, 1920});
    hud.canvas->DrawScreen(backend);
    const auto before = AllocationCounter::Count();
    int hits = 0;
    for (auto _ : state) {
        hits += hud.canvas->RaycastTopmost({540.0f, 960.0f}) != nullptr;
        hits += hud.canvas->RaycastTopmost({5.0f, 960.0f}) != nullptr;
    }
    benchmark::DoNotOptimize(hits);
    state.counters["allocs/iter"] = ROSEFALL_ALLOCS_PER_ITERATION(state, before);
}
BENCHMARK(BM_UiRaycast);

// The same frame through SDL's renderer on the offscreen driver (OpenGL on Mesa's
// llvmpipe here, so the figure includes software fill of the panels), presented.
void BM_UiHudFrameSdl(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError("no video driver");
        return;
    }
    {
        WindowOptions window;
        window.width = 1080;
        window.height = 1920;
        window.hidden = true;
        window.vsync = false;
        auto backend = SdlRenderBackend::Create(window);
        if (!backend) {
            state.SkipWithError("no renderer");
        } else {
            Hud hud;
            const auto frame = [&] {
                backend->Clear(Color::Black());
                hud.canvas->DrawScreen(*backend);
                backend->Present();
            };
            frame();
            const auto before = AllocationCounter::Count();
            for (auto _ : state) frame();
            state.counters["allocs/frame"] = ROSEFALL_ALLOCS_PER_ITERATION(state, before);
        }
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(BM_UiHudFrameSdl)->Unit(benchmark::kMicrosecond);

} // namespace
