/*
 * Produces pixel surfaces from sprite SVG, trying the raster cache first and storing what it had
 * to rasterise. RasteriseAll shares the jobs among worker threads, which put finished ones in a
 * queue; the calling thread empties it and passes each job to done. One mutex guards both the
 * queue and the index of the next job. The jobs must stay in place until the call returns, since
 * workers hold pointers to them.
 */
#include "platform/render/SvgRasteriser.hpp"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#ifdef __linux__
#include <sched.h>
#endif

#include "platform/render/RasterCache.hpp"
#include "platform/render/Sprite.hpp"

namespace {

void FindCells(SvgRasteriser::Job& job) {
    const SDL_Surface& s = *job.surface;
    job.cells = s.format->BytesPerPixel == 4 ? AlphaCells::Find(s.pixels, s.pitch, {s.w, s.h}, s.format->Amask)
                                              : std::nullopt;
}

} // namespace

void SvgRasteriser::Rasterise(Job& job, const RasterCache* cache) {
    if (cache) {
        job.surface = cache->Load(*job.sprite, job.size);
        if (job.surface) {
            FindCells(job);
            return;
        }
    }
    const std::string& svg = job.sprite->SvgText();
    // The stream reads the string in place without copying it, and the loader leaves the stream
    // open, so it is closed here.
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    job.surface = IMG_LoadSizedSVG_RW(rw, job.size.x, job.size.y);
    SDL_RWclose(rw);
    if (!job.surface) {
        // SDL keeps its error text per thread, so the worker copies it into the job for the caller
        // to read.
        job.error = IMG_GetError();
        return;
    }
    if (cache) cache->Store(*job.sprite, job.size, *job.surface);
    FindCells(job);
}

int SvgRasteriser::UsableCores() {
#ifdef __linux__
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
#endif
    // hardware_concurrency may return 0 when the count is unknown, hence the floor of 1.
    return std::max(1u, std::thread::hardware_concurrency());
}

void SvgRasteriser::RasteriseAll(std::span<Job> jobs, const RasterCache* cache,
                                 const std::function<void(Job&)>& done) {
    if (jobs.empty()) return;
    // Largest first, so a big backdrop does not start last and hold everyone up.
    std::vector<Job*> order;
    order.reserve(jobs.size());
    for (Job& job : jobs) order.push_back(&job);
    std::stable_sort(order.begin(), order.end(),
                     [](const Job* a, const Job* b) { return a->size.x * a->size.y > b->size.x * b->size.y; });

    const std::size_t workers = std::min<std::size_t>(static_cast<std::size_t>(UsableCores()), order.size());
    std::mutex lock;
    std::condition_variable finishedOne, takenOne;
    std::deque<Job*> finished;
    std::size_t next = 0;
    // A worker starts its next job only while fewer results than workers wait for the
    // caller, so finished surfaces never pile up when uploading is the slower side.
    const auto work = [&] {
        std::unique_lock<std::mutex> guard(lock);
        while (next < order.size()) {
            // Taken under the lock, so no two workers get the same job. The lock is then released
            // so that rasterising runs in parallel.
            Job* job = order[next++];
            guard.unlock();
            Rasterise(*job, cache);
            guard.lock();
            finished.push_back(job);
            finishedOne.notify_one();
            takenOne.wait(guard, [&] { return finished.size() < workers; });
        }
    };
    std::vector<std::thread> threads;
    threads.reserve(workers);
    for (std::size_t i = 0; i < workers; ++i) threads.emplace_back(work);
    // Failed jobs are queued and counted too, so the loop ends once every job has been handed
    // over. done runs outside the lock, letting workers queue results during a slow upload.
    for (std::size_t handed = 0; handed < order.size(); ++handed) {
        Job* job = nullptr;
        {
            std::unique_lock<std::mutex> guard(lock);
            finishedOne.wait(guard, [&] { return !finished.empty(); });
            job = finished.front();
            finished.pop_front();
        }
        takenOne.notify_all();
        done(*job);
    }
    for (std::thread& t : threads) t.join();
}
