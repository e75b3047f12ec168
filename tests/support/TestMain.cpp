#include <gtest/gtest.h>

#include "platform/core/Log.hpp"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Tests read the log through LogCapture; the console stays quiet.
    Log::SetConsole(false);
    return RUN_ALL_TESTS();
}
