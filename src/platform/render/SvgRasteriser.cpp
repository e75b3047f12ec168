#include "platform/render/SvgRasteriser.hpp"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#ifdef __linux__
#include <sched.h>
#endif

#include "platform/render/Sprite.hpp"

void SvgRasteriser::Rasterise(Job& job) {
    const std::string& svg = job.sprite->SvgText();
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    job.surface = IMG_LoadSizedSVG_RW(rw, job.size.x, job.size.y);
    SDL_RWclose(rw);
    if (!job.surface) job.error = IMG_GetError();
}

int SvgRasteriser::UsableCores() {
#ifdef __linux__
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
#endif
    return std::max(1u, std::thread::hardware_concurrency());
}

void SvgRasteriser::RasteriseAll(std::span<Job> jobs) {
    // Largest first, so a big backdrop does not start last and hold everyone up.
    std::vector<Job*> order;
    order.reserve(jobs.size());
    for (Job& job : jobs) order.push_back(&job);
    std::stable_sort(order.begin(), order.end(),
                     [](const Job* a, const Job* b) { return a->size.x * a->size.y > b->size.x * b->size.y; });
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t i = next++; i < order.size(); i = next++) Rasterise(*order[i]);
    };
    const std::size_t helpers = std::min<std::size_t>(static_cast<std::size_t>(UsableCores()), order.size());
    std::vector<std::thread> threads;
    for (std::size_t i = 1; i < helpers; ++i) threads.emplace_back(work);
    work();
    for (std::thread& t : threads) t.join();
}
