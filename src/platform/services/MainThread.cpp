/*
 * Keeps one process-wide list of callables behind a mutex. Posting threads append to it, and Drain
 * swaps the whole list into a local batch and runs that, so the lock is held only for the swap.
 */
#include "platform/services/MainThread.hpp"

#include <exception>
#include <mutex>
#include <string>
#include <vector>

#include "platform/core/Log.hpp"

namespace {
struct Queue {
    std::mutex mutex;
    std::vector<std::function<void()>> actions;
};

Queue& TheQueue() {
    static Queue queue;
    return queue;
}
} // namespace

void MainThread::Post(std::function<void()> action) {
    // Calling an empty std::function throws std::bad_function_call, so it is dropped here and not
    // at the drain.
    if (!action) return;
    auto& queue = TheQueue();
    std::lock_guard lock(queue.mutex);
    queue.actions.push_back(std::move(action));
}

std::size_t MainThread::Drain() {
    std::vector<std::function<void()>> batch;
    {
        auto& queue = TheQueue();
        std::lock_guard lock(queue.mutex);
        batch.swap(queue.actions);
    }
    // Run outside the lock: actions may post, and posting threads must never wait on
    // game code.
    for (auto& action : batch) {
        // Caught per action, so one that throws a std::exception is logged and the rest of the
        // batch still runs.
        try {
            action();
        } catch (const std::exception& e) {
            Log::Error(std::string("MainThread: a posted action threw: ") + e.what());
        }
    }
    return batch.size();
}

std::size_t MainThread::Pending() {
    auto& queue = TheQueue();
    std::lock_guard lock(queue.mutex);
    return queue.actions.size();
}

void MainThread::Clear() {
    auto& queue = TheQueue();
    std::lock_guard lock(queue.mutex);
    queue.actions.clear();
}
