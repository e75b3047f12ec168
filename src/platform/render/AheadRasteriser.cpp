/*
 * Runs SvgRasteriser jobs on background threads and hands the results to whichever thread calls
 * TakeFinished. A task passes from queued through running, where only its tag is listed, to
 * finished; one mutex guards all three, but rasterising itself runs unlocked. Idle workers and
 * WaitFor share one condition variable, so notifications wake all waiters.
 */
#include "platform/render/AheadRasteriser.hpp"

#include <algorithm>

#include <SDL2/SDL_surface.h>

AheadRasteriser::~AheadRasteriser() {
    {
        std::lock_guard<std::mutex> guard(lock);
        stopping = true;
        queued.clear();
    }
    changed.notify_all();
    // Joined without the lock, which a worker in mid-job needs to file its result before it sees
    // stopping.
    for (std::thread& worker : workers) worker.join();
    for (Task& task : finished) {
        if (task.job.surface) SDL_FreeSurface(task.job.surface);
    }
}

void AheadRasteriser::Start(std::uint32_t tag, const Sprite& sprite, glm::ivec2 size, const RasterCache* cache) {
    {
        std::lock_guard<std::mutex> guard(lock);
        queued.push_back({tag, {&sprite, size, nullptr, {}, {}}, cache});
        // The threads start with the first pictures asked for: most runs never ask.
        const auto wanted = static_cast<std::size_t>(std::clamp(SvgRasteriser::UsableCores() - 1, 1, MaxWorkers));
        // Adds at most one thread per call: a second job starts a second worker only if the first
        // is still queued or running.
        if (workers.size() < std::min(wanted, queued.size() + running.size())) workers.emplace_back([this] { Work(); });
    }
    changed.notify_all();
}

void AheadRasteriser::Work() {
    std::unique_lock<std::mutex> guard(lock);
    while (true) {
        changed.wait(guard, [this] { return stopping || !queued.empty(); });
        if (stopping) return;
        Task task = std::move(queued.front());
        queued.pop_front();
        running.push_back(task.tag);
        guard.unlock();
        SvgRasteriser::Rasterise(task.job, task.cache);
        guard.lock();
        // Done under the same lock as the push below, so WaitFor cannot return before the result
        // can be taken.
        running.erase(std::find(running.begin(), running.end(), task.tag));
        finished.push_back(std::move(task));
        changed.notify_all();
    }
}

void AheadRasteriser::TakeFinished(const std::function<void(std::uint32_t, SvgRasteriser::Job&)>& take) {
    std::deque<Task> done;
    {
        std::lock_guard<std::mutex> guard(lock);
        if (finished.empty()) return;
        done.swap(finished);
    }
    // Runs unlocked, so a slow take does not hold up the workers.
    for (Task& task : done) take(task.tag, task.job);
}

bool AheadRasteriser::Busy(std::uint32_t tag) const {
    // Expects the caller to hold the lock, as WaitFor's predicate does.
    return std::find(running.begin(), running.end(), tag) != running.end() ||
           std::any_of(queued.begin(), queued.end(), [tag](const Task& task) { return task.tag == tag; });
}

bool AheadRasteriser::Cancel(std::uint32_t tag) {
    std::lock_guard<std::mutex> guard(lock);
    const auto it = std::find_if(queued.begin(), queued.end(), [tag](const Task& task) { return task.tag == tag; });
    if (it == queued.end()) return false;
    queued.erase(it);
    return true;
}

void AheadRasteriser::WaitFor(std::uint32_t tag) {
    std::unique_lock<std::mutex> guard(lock);
    changed.wait(guard, [&] { return !Busy(tag); });
}
