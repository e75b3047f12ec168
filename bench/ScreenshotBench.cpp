#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <benchmark/benchmark.h>

#include "BenchGame.hpp"
#include "platform/core/DurableFile.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/SourceAssets.hpp"
#include "platform/render/PngEncoder.hpp"
#include "platform/render/SdlRenderBackend.hpp"
#include "platform/render/SpriteLibrary.hpp"

namespace {

// A full screen of the game's own art at 1080 x 1920 (the menu's backdrop: gradients,
// rings and outlined cards), as the RGBA bytes a screenshot reads back.
std::vector<std::uint8_t> MenuScreen(glm::ivec2 size) {
    SDL_RWops* rw = SDL_RWFromFile(ROSEFALL_SOURCE_ASSETS "/sprites/ui/background_menu.svg", "rb");
    SDL_Surface* raw = rw ? IMG_LoadSizedSVG_RW(rw, size.x, size.y) : nullptr;
    if (rw) SDL_RWclose(rw);
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size.x * size.y) * 4);
    if (!raw) return rgba;
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(raw);
    for (int y = 0; y < size.y; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
        std::copy(row, row + size.x * 4, rgba.begin() + static_cast<std::ptrdiff_t>(y) * size.x * 4);
    }
    SDL_FreeSurface(surface);
    return rgba;
}

// Our encoder against SDL_image's writer at its fixed settings, on the same screen.
void BM_EncodeScreenshot(benchmark::State& state) {
    const glm::ivec2 size(1080, 1920);
    std::vector<std::uint8_t> rgba = MenuScreen(size);
    const bool ours = state.range(0) == 0;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), size.x, size.y, 32, size.x * 4, SDL_PIXELFORMAT_ABGR8888);
    std::size_t bytes = 0;
    for (auto _ : state) {
        if (ours) {
            std::string png;
            PngEncoder::Encode(rgba, size, png);
            bytes = png.size();
        } else {
            std::vector<char> png(rgba.size() * 2);
            SDL_RWops* out = SDL_RWFromMem(png.data(), static_cast<int>(png.size()));
            IMG_SavePNG_RW(surface, out, 0);
            bytes = static_cast<std::size_t>(SDL_RWtell(out));
            SDL_RWclose(out);
        }
        benchmark::DoNotOptimize(bytes);
    }
    SDL_FreeSurface(surface);
    state.SetLabel(ours ? "PngEncoder" : "SDL_image");
    state.counters["kB"] = static_cast<double>(bytes) / 1024.0;
}
BENCHMARK(BM_EncodeScreenshot)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A whole screenshot at 1080 x 1920 of the menu's backdrop drawn through the SDL backend
// (SDL's offscreen driver when no display is set): read back in strips and compressed
// as they come, as the game takes it, against the screen read whole and then encoded.
void BM_SaveScreenshot(benchmark::State& state) {
    Log::SetConsole(false);
    std::unique_ptr<SdlRenderBackend> backend = OpenSdlBackend(1080, 1920);
    const Sprite* backdrop = SpriteLibrary::Shared().Get("sprites/ui/background_menu.svg");
    if (!backend || !backdrop) {
        state.SkipWithError("no renderer or no backdrop");
        return;
    }
    const RenderVertex quad[4] = {{{0, 0}, Color::White(), {0, 1}},
                                  {{1080, 0}, Color::White(), {1, 1}},
                                  {{1080, 1920}, Color::White(), {1, 0}},
                                  {{0, 1920}, Color::White(), {0, 0}}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "rosefall_bench_screenshot.png";
    const bool strips = state.range(0) == 0;
    for (auto _ : state) {
        state.PauseTiming();
        backend->SetRenderTarget(NoTexture);
        backend->DrawGeometry(backend->SpriteTexture(*backdrop, {1080, 1920}), quad, indices);
        state.ResumeTiming();
        bool ok = false;
        if (strips) {
            ok = backend->SaveScreenshot(path.string());
        } else {
            std::vector<std::uint8_t> rgba;
            glm::ivec2 size(0);
            std::string png, error;
            ok = backend->ReadScreen(rgba, size) && PngEncoder::Encode(rgba, size, png) &&
                 DurableFile::Write(path, png, error);
        }
        if (!ok) state.SkipWithError("the screenshot failed");
        state.PauseTiming();
        backend->Present();
        state.ResumeTiming();
    }
    std::filesystem::remove(path);
    backend.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    state.SetLabel(strips ? "in strips" : "whole screen");
}
BENCHMARK(BM_SaveScreenshot)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
