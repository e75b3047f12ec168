/*
 * Runs timed jobs from a binary heap whose front is the next one due. Schedule pushes under the
 * mutex and signals `wake`; the thread in Run pops a job, releases the mutex while it runs, and
 * signals `idle` when it has nothing it may run, which is what Advance waits for on the manual
 * clock. Methods ending in Locked expect the mutex to be held.
 */
#include "platform/services/ads/AdWorker.hpp"

#include <algorithm>

AdWorker::AdWorker(Clock clock) : clock(clock), start(std::chrono::steady_clock::now()) {
#ifndef __EMSCRIPTEN__
    thread = std::thread([this] { Run(); });
#endif
}

AdWorker::~AdWorker() {
    {
        std::lock_guard lock(mutex);
        // Set under the mutex so Run cannot miss it between testing `stopping` and starting to
        // wait.
        stopping = true;
    }
    wake.notify_all();
    idle.notify_all();
    if (thread.joinable()) thread.join();
}

// The standard heap keeps its greatest element in front, so "greater" here means later. Of two
// jobs due at 2.0 with orders 3 and 5, order 5 counts as later and 3 runs first.
bool AdWorker::Later(const Job& a, const Job& b) {
    return a.due != b.due ? a.due > b.due : a.order > b.order;
}

void AdWorker::Schedule(double delay, std::function<void()> job) {
    {
        std::lock_guard lock(mutex);
        jobs.push_back({NowLocked() + std::max(0.0, delay), nextOrder++, std::move(job)});
        std::push_heap(jobs.begin(), jobs.end(), Later);
    }
    wake.notify_one();
}

void AdWorker::Advance(double seconds) {
#ifdef __EMSCRIPTEN__
    if (clock == Clock::Manual) {
        std::lock_guard lock(mutex);
        manualNow += std::max(0.0, seconds);
    }
    RunDueJobsHere();
#else
    if (clock != Clock::Manual) return;
    std::unique_lock lock(mutex);
    manualNow += std::max(0.0, seconds);
    if (!HasDueJobLocked()) return;
    advancing = true;
    wake.notify_one();
    idle.wait(lock, [this] { return stopping || (!busy && !HasDueJobLocked()); });
    advancing = false;
#endif
}

double AdWorker::Now() const {
    std::lock_guard lock(mutex);
    return NowLocked();
}

double AdWorker::NowLocked() const {
    if (clock == Clock::Manual) return manualNow;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

bool AdWorker::HasDueJobLocked() const { return !jobs.empty() && jobs.front().due <= NowLocked(); }

bool AdWorker::MayRunLocked() const { return HasDueJobLocked() && (clock == Clock::Steady || advancing); }

std::function<void()> AdWorker::PopFirstJobLocked() {
    std::pop_heap(jobs.begin(), jobs.end(), Later);
    std::function<void()> action = std::move(jobs.back().action);
    jobs.pop_back();
    return action;
}

void AdWorker::RunDueJobsHere() {
    std::unique_lock lock(mutex);
    while (!stopping && HasDueJobLocked()) {
        std::function<void()> action = PopFirstJobLocked();
        lock.unlock();
        action();
        lock.lock();
    }
}

void AdWorker::Run() {
    std::unique_lock lock(mutex);
    while (!stopping) {
        if (MayRunLocked()) {
            std::function<void()> action = PopFirstJobLocked();
            // The job has already left the heap, so without this flag Advance could return while
            // it is still running.
            busy = true;
            lock.unlock();
            action();
            lock.lock();
            busy = false;
            continue;
        }
        idle.notify_all();
        if (clock == Clock::Steady && !jobs.empty()) {
            // A Schedule call ends this wait early, so a new job due sooner than the current front
            // is noticed.
            wake.wait_until(lock, start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                              std::chrono::duration<double>(jobs.front().due)));
        } else {
            wake.wait(lock);
        }
    }
}
