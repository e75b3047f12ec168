/*
 * Tests AdWorker, which runs scheduled jobs on a thread of its own, either when Advance moves a
 * manual clock or as real time passes. Jobs write to a locked Record, and the tests compare the
 * order and the thread ids found there. With the manual clock Advance returns once the due jobs
 * have run, so results can be checked straight away; with the steady clock the test has to poll.
 */
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/services/ads/AdWorker.hpp"

namespace {

// What ran on the worker, in order, with the thread it ran on.
struct Record {
    std::mutex mutex;
    std::vector<int> order;
    std::vector<std::thread::id> threads;
    void Add(int value) {
        std::lock_guard lock(mutex);
        order.push_back(value);
        threads.push_back(std::this_thread::get_id());
    }
    std::vector<int> Order() {
        std::lock_guard lock(mutex);
        return order;
    }
};

TEST(AdWorkerTest, ManualClockRunsOnlyTheJobsDueByTheAdvancedTimeInDueThenSchedulingOrder) {
    AdWorker worker(AdWorker::Clock::Manual);
    Record record;
    worker.Schedule(2.0, [&] { record.Add(3); });
    worker.Schedule(1.0, [&] { record.Add(1); });
    worker.Schedule(1.0, [&] { record.Add(2); });
    worker.Schedule(0.0, [&] { record.Add(0); });
    EXPECT_TRUE(record.Order().empty()) << "a manual worker runs nothing between advances, even what is due now";

    worker.Advance(1.0);
    EXPECT_EQ(record.Order(), (std::vector<int>{0, 1, 2})) << "due at 1.0 counts as due";
    worker.Advance(0.5);
    EXPECT_EQ(record.Order().size(), 3u);
    worker.Advance(0.5);
    EXPECT_EQ(record.Order(), (std::vector<int>{0, 1, 2, 3}));
    // Read without the lock, since Advance has returned and no job is left to add to it.
    for (const auto& id : record.threads) EXPECT_NE(id, std::this_thread::get_id());
}

TEST(AdWorkerTest, AdvanceWaitsForJobsThatJobsScheduleWhenTheyFallDueInTheSameStep) {
    AdWorker worker(AdWorker::Clock::Manual);
    Record record;
    worker.Schedule(0.5, [&] {
        record.Add(1);
        worker.Schedule(0.0, [&] { record.Add(2); });
        worker.Schedule(5.0, [&] { record.Add(3); });
    });
    worker.Advance(1.0);
    EXPECT_EQ(record.Order(), (std::vector<int>{1, 2}));
    // The clock is now at 5.9. Counted from the job's own due time of 0.5, the follow-up would be
    // due at 5.5 and would already have run.
    worker.Advance(4.9);
    EXPECT_EQ(record.Order().size(), 2u) << "jobs run at the advanced time, so the follow-up is due at 6.0";
    worker.Advance(0.1);
    EXPECT_EQ(record.Order(), (std::vector<int>{1, 2, 3}));
}

TEST(AdWorkerTest, SteadyClockRunsJobsOnItsThreadWhenTheyFallDue) {
    AdWorker worker(AdWorker::Clock::Steady);
    Record record;
    std::atomic<int> ran{0};
    worker.Schedule(0.02, [&] {
        record.Add(2);
        ++ran;
    });
    // Scheduled second but due first, so it has to overtake the job above.
    worker.Schedule(0.0, [&] {
        record.Add(1);
        ++ran;
    });
    // The wait is bounded, so a lost job fails the test instead of hanging it. Jobs raise ran
    // after recording, so at 2 both entries are in place.
    for (int i = 0; i < 2000 && ran < 2; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(record.Order(), (std::vector<int>{1, 2}));
    EXPECT_NE(record.threads.at(0), std::this_thread::get_id());
}

TEST(AdWorkerTest, StoppingDropsJobsNotYetDue) {
    std::atomic<int> ran{0};
    {
        AdWorker worker(AdWorker::Clock::Steady);
        worker.Schedule(3600.0, [&] { ++ran; });
    }
    EXPECT_EQ(ran, 0) << "the destructor returns at once and the job never runs";
}

} // namespace
