#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>

#include <glm/glm.hpp>

#include "platform/render/AlphaCells.hpp"

struct SDL_Surface;
class RasterCache;
class Sprite;

// Turns a sprite's SVG into pixels (an RGBA surface) at a given size, one at a time or
// many at once spread over the cores this process may run on. Rasterising touches no
// renderer, so it can run off the main thread; making textures of the surfaces stays
// with the caller, on the thread that renders. With a RasterCache, a picture rasterised
// by an earlier run is read back instead, and a new one is written for the next run.
class SvgRasteriser {
public:
    struct Job {
        const Sprite* sprite = nullptr;
        glm::ivec2 size{0};
        // The result: a surface for the caller to free, or null with the reason.
        SDL_Surface* surface = nullptr;
        std::string error;
        // The surface's empty and opaque cells (AlphaCells), found on the rasterising
        // thread.
        std::optional<AlphaCells> cells;
    };

    static void Rasterise(Job& job, const RasterCache* cache = nullptr);
    // Every job, on up to one worker thread per core the process may use. `done` is
    // called on the calling thread for each job as soon as it is finished (largest
    // first), so its surface can be uploaded and freed while the rest are still being
    // rasterised: at most as many finished surfaces as workers wait at a time. Returns
    // when all are done.
    static void RasteriseAll(std::span<Job> jobs, const RasterCache* cache, const std::function<void(Job&)>& done);
    // Cores this process may run on (its CPU affinity, so taskset is honoured), >= 1.
    static int UsableCores();
};
