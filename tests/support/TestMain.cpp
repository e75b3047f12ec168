#include <cstdlib>

#include <gtest/gtest.h>

#include "platform/core/Log.hpp"
#include "platform/core/SourceAssets.hpp"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // No display or sound card is needed: SDL draws offscreen and plays to nowhere.
    // An environment that says otherwise wins (overwrite 0).
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("ROSEFALL_ASSETS", ROSEFALL_SOURCE_ASSETS, 0);
    // The software GL driver starts a thread per core for every context; the suite runs
    // many test programs at once, so two each keeps the machine from drowning in threads.
    setenv("LP_NUM_THREADS", "2", 0);
    // Tests read the log through LogCapture; the console stays quiet.
    Log::SetConsole(false);
    return RUN_ALL_TESTS();
}
