#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/SvgRasteriser.hpp"

class RasterCache;
class Sprite;

// Rasterises sprites on worker threads of its own while frames go on, for pictures
// wanted soon but not yet (the popup that the open one leads to), in the order asked
// for. The finished surfaces wait for the thread that renders to take them and upload
// them; each job carries the caller's tag (its texture's id). With a RasterCache, a
// picture rasterised before is read back instead.
//
// Two workers at most, and one fewer than the cores the process may use, so the frames
// going on keep a core to themselves.
class AheadRasteriser {
public:
    AheadRasteriser() = default;
    AheadRasteriser(const AheadRasteriser&) = delete;
    AheadRasteriser& operator=(const AheadRasteriser&) = delete;
    // Finishes the job in hand, drops those not started and frees every surface not taken.
    ~AheadRasteriser();

    static constexpr int MaxWorkers = 2;
    // Queues a job; the workers start with the first one. The cache, if any, must outlive
    // the job.
    void Start(std::uint32_t tag, const Sprite& sprite, glm::ivec2 size, const RasterCache* cache);
    // Hands every finished job to `take`, oldest first, on the calling thread; `take`
    // owns the surface (it frees it, or uploads and frees it).
    void TakeFinished(const std::function<void(std::uint32_t tag, SvgRasteriser::Job& job)>& take);
    // Drops the job with this tag if no worker has started it; false when one has (or
    // there is none).
    bool Cancel(std::uint32_t tag);
    // Blocks until the job with this tag is finished (at once when there is none queued
    // or running), for a picture drawn before its worker is done with it.
    void WaitFor(std::uint32_t tag);

private:
    struct Task {
        std::uint32_t tag = 0;
        SvgRasteriser::Job job;
        const RasterCache* cache = nullptr;
    };
    void Work();
    bool Busy(std::uint32_t tag) const;

    std::mutex lock;
    std::condition_variable changed;
    std::deque<Task> queued;
    std::deque<Task> finished;
    std::vector<std::uint32_t> running;  // the tags in hand
    bool stopping = false;
    std::vector<std::thread> workers;
};
