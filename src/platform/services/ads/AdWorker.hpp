#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// The network's own thread and its timed queue: jobs run there, one at a time, in the
// order they fall due (ties in scheduling order).
//
// Steady clock: the thread sleeps until the next job is due in real time.
// Manual clock: time moves only through Advance, and jobs run only inside it; Advance
// returns when every job due by the new time (also jobs those jobs scheduled) has run,
// so the host sees the same work on the same frame in every run.
// The browser build has no threads: there the jobs that fell due run on the calling
// thread inside Advance, with either clock (the engine calls it every frame).
class AdWorker {
public:
    enum class Clock { Steady, Manual };

    explicit AdWorker(Clock clock);
    // Stops the thread; jobs not yet run are dropped.
    ~AdWorker();
    AdWorker(const AdWorker&) = delete;
    AdWorker& operator=(const AdWorker&) = delete;

    // Runs `job` on the worker `delay` seconds (>= 0) from now. Any thread, jobs included.
    void Schedule(double delay, std::function<void()> job);
    // Manual clock: moves time on and waits for the jobs that fell due. Steady: nothing
    // (in the browser: runs the jobs that fell due).
    void Advance(double seconds);
    // Seconds since the worker started, on its clock.
    double Now() const;

private:
    struct Job {
        double due;
        std::uint64_t order;
        std::function<void()> action;
    };
    static bool Later(const Job& a, const Job& b);

    void Run();
    // Runs every job that is due, one at a time, on the calling thread.
    void RunDueJobsHere();
    double NowLocked() const;
    bool HasDueJobLocked() const;
    bool MayRunLocked() const;
    std::function<void()> PopFirstJobLocked();

    const Clock clock;
    const std::chrono::steady_clock::time_point start;
    mutable std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::vector<Job> jobs;
    std::uint64_t nextOrder = 0;
    double manualNow = 0.0;
    bool advancing = false;
    bool busy = false;
    bool stopping = false;
    std::thread thread;
};
