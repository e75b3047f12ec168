#pragma once

#include <cstdio>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <vector>

#include <gtest/gtest.h>

// Folders tests fill with data folders, reports and screenshots. They are removed when the
// test program ends with every test passed, so repeated runs of the suite do not pile them
// up in the temporary folder; after a failure they stay and their paths are printed, so the
// screenshots and reports of the failing run can be looked at.
class ScratchFolders {
public:
    static void Add(const std::filesystem::path& folder) {
        State& state = Shared();
        std::lock_guard<std::mutex> lock(state.mutex);
        if (!state.sweeperInstalled) {
            // The listeners own what they are given.
            ::testing::UnitTest::GetInstance()->listeners().Append(new Sweeper());
            state.sweeperInstalled = true;
        }
        state.folders.push_back(folder);
    }

private:
    struct State {
        std::mutex mutex;
        std::vector<std::filesystem::path> folders;
        bool sweeperInstalled = false;
    };
    static State& Shared() {
        static State state;
        return state;
    }

    class Sweeper : public ::testing::EmptyTestEventListener {
        void OnTestProgramEnd(const ::testing::UnitTest& unit) override {
            State& state = Shared();
            std::lock_guard<std::mutex> lock(state.mutex);
            for (const auto& folder : state.folders) {
                if (unit.Passed()) {
                    std::error_code ignored;
                    std::filesystem::remove_all(folder, ignored);
                } else {
                    std::fprintf(stderr, "kept for a look after the failure: %s\n", folder.c_str());
                }
            }
            state.folders.clear();
        }
    };
};
