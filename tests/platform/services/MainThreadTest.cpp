/*
 * Exercises MainThread, a process-wide queue: other threads post callables, and the thread that
 * calls Drain runs them and gets back how many ran. Since the queue outlives a single test, the
 * fixture empties it on both sides of each one. The tests cover order per posting thread, actions
 * that post again, actions that throw, and the place of the drain within a frame of the scene
 * fixture.
 */
#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/services/MainThread.hpp"
#include "support/SceneFixture.hpp"

class MainThreadTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        MainThread::Clear();
    }
    void TearDown() override {
        // Leftover actions may hold references to a finished test's locals, so they are dropped
        // before a later drain could call them.
        MainThread::Clear();
        SceneFixture::TearDown();
    }
};

TEST_F(MainThreadTest, WorkPostedFromOtherThreadsRunsOnTheDrainingThreadInOrder) {
    constexpr int Threads = 4;
    constexpr int PerThread = 2000;
    const auto mainId = std::this_thread::get_id();
    std::vector<std::vector<int>> seen(Threads);
    std::atomic<int> offMain{0};
    std::atomic<int> finished{0};

    std::vector<std::thread> posters;
    for (int t = 0; t < Threads; ++t) {
        posters.emplace_back([&, t] {
            for (int i = 0; i < PerThread; ++i) {
                MainThread::Post([&, t, i] {
                    if (std::this_thread::get_id() != mainId) ++offMain;
                    // No lock: the actions run on the draining thread alone. Each poster has its
                    // own list, because order is promised per thread and not between threads.
                    seen[static_cast<std::size_t>(t)].push_back(i);
                });
            }
            // Raised after the last post, so finished at 4 with nothing pending means all 8000
            // actions have been taken.
            ++finished;
        });
    }
    // Drain while the posters are still posting, as the frame loop would.
    std::size_t ran = 0;
    while (finished < Threads || MainThread::Pending() > 0) ran += MainThread::Drain();
    for (auto& poster : posters) poster.join();
    ran += MainThread::Drain();

    EXPECT_EQ(ran, static_cast<std::size_t>(Threads * PerThread));
    EXPECT_EQ(offMain, 0);
    for (const auto& list : seen) {
        ASSERT_EQ(list.size(), static_cast<std::size_t>(PerThread));
        for (int i = 0; i < PerThread; ++i) ASSERT_EQ(list[static_cast<std::size_t>(i)], i);
    }
}

TEST_F(MainThreadTest, ActionsPostedWhileDrainingWaitForTheNextDrain) {
    int runs = 0;
    std::function<void()> again = [&] {
        ++runs;
        MainThread::Post(again);
    };
    MainThread::Post(again);
    EXPECT_EQ(MainThread::Drain(), 1u);
    EXPECT_EQ(runs, 1);
    // The action posted itself again during the first drain. If Drain ran until the queue was
    // empty, it would never return here.
    EXPECT_EQ(MainThread::Pending(), 1u);
    EXPECT_EQ(MainThread::Drain(), 1u);
    EXPECT_EQ(runs, 2);
}

TEST_F(MainThreadTest, AThrowingActionIsLoggedAndTheRestStillRun) {
    bool after = false;
    MainThread::Post([] { throw std::runtime_error("boom"); });
    MainThread::Post([&] { after = true; });
    MainThread::Drain();
    EXPECT_TRUE(after);
    EXPECT_TRUE(log->Contains(LogLevel::Error, "MainThread: a posted action threw: boom"));
}

// The frame drains the queue before deferred destroys, so work handed over by another
// thread can destroy an object within the same frame.
TEST_F(MainThreadTest, TheGameFrameDrainsBeforeDeferredDestroys) {
    GameObject* target = Create("Target");
    // Joining first makes sure the action is queued before the frame starts.
    std::thread([&] { MainThread::Post([&] { scene->Destroy(target); }); }).join();
    Step();
    EXPECT_EQ(scene->Find("Target"), nullptr);
    EXPECT_EQ(MainThread::Pending(), 0u);
}
