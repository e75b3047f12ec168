#pragma once

#include <span>
#include <string>

#include <glm/glm.hpp>

struct SDL_Surface;
class Sprite;

// Turns a sprite's SVG into pixels (an RGBA surface) at a given size, one at a time or
// many at once spread over the cores this process may run on. Rasterising touches no
// renderer, so it can run off the main thread; making textures of the surfaces stays
// with the caller, on the thread that renders.
class SvgRasteriser {
public:
    struct Job {
        const Sprite* sprite = nullptr;
        glm::ivec2 size{0};
        // The result: a surface for the caller to free, or null with the reason.
        SDL_Surface* surface = nullptr;
        std::string error;
    };

    static void Rasterise(Job& job);
    // Every job, on up to one thread per core the process may use (the calling thread
    // is one of them); returns when all are done.
    static void RasteriseAll(std::span<Job> jobs);
    // Cores this process may run on (its CPU affinity, so taskset is honoured), >= 1.
    static int UsableCores();
};
