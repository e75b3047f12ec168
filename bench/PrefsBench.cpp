#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include "AllocationCounter.hpp"
#include "platform/core/Log.hpp"
#include "platform/services/MainThread.hpp"
#include "platform/store/SqlitePrefsStore.hpp"

namespace {

// What a write costs the game frame: the store takes the value into memory and queues
// it for its own thread, so the cost must not depend on the disk, nor on another
// program holding the database's write lock (arg 1).
void BM_PrefsWriteOnTheGameThread(benchmark::State& state) {
    Log::SetConsole(false);
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("rosefall-bench-prefs-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    sqlite3* other = nullptr;
    {
        SqlitePrefsStore store(folder);
        store.SetInt("CurrentLevelNumber", 1);
        store.Flush(std::chrono::seconds(5));
        if (state.range(0) == 1) {
            sqlite3_open((folder / SqlitePrefsStore::DefaultFileName).c_str(), &other);
            sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
        }
        int level = 1;
        const auto before = AllocationCounter::Count();
        for (auto _ : state) {
            store.SetInt("CurrentLevelNumber", ++level);
            benchmark::DoNotOptimize(store.GetInt("CurrentLevelNumber"));
            // The queue is bounded by what the game writes; keep it from growing here.
            state.PauseTiming();
            if (state.range(0) == 0) store.Flush(std::chrono::seconds(5));
            state.ResumeTiming();
        }
        state.counters["allocs/write"] = ROSEFALL_ALLOCS_PER_ITERATION(state, before);
        if (other) sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
    }
    MainThread::Clear();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_PrefsWriteOnTheGameThread)->Arg(0)->Arg(1)->ArgName("locked")->Iterations(2000);

} // namespace
