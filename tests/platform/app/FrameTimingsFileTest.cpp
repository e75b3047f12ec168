/*
 * Checks the CSV file of frame timings character for character, and the error for a path that
 * cannot be opened.
 */
#include <gtest/gtest.h>

#include "platform/app/FrameTimingsFile.hpp"
#include "support/TempDir.hpp"

namespace {

TEST(FrameTimingsFileTest, WritesAHeaderThenOneLinePerFrame) {
    TempDir dir;
    std::string error;
    auto file = FrameTimingsFile::Open((dir / "t.csv").string(), error);
    ASSERT_TRUE(file) << error;
    // Value-initialised, so phases not set below are written as 0.000. The first total is 1.5 +
    // 2.25 = 3.750.
    FrameTimings::Sample sample{};
    sample[static_cast<std::size_t>(FramePhase::Update)] = 1.5;
    sample[static_cast<std::size_t>(FramePhase::Render)] = 2.25;
    EXPECT_TRUE(file->Write(1, sample, {12, 3}));
    // Update and render keep their earlier values, so the total grows to 13.750. The frame number
    // is written as given: 3 may follow 1.
    sample[static_cast<std::size_t>(FramePhase::Present)] = 10.0;
    EXPECT_TRUE(file->Write(3, sample, {0, 0}));
    EXPECT_TRUE(file->Close());
    EXPECT_EQ(TempDir::Read(dir / "t.csv"),
              "frame,input,contacts,update,tweens,main_thread,end_of_frame,render,present,total,rasters,texts\n"
              "1,0.000,0.000,1.500,0.000,0.000,0.000,2.250,0.000,3.750,12,3\n"
              "3,0.000,0.000,1.500,0.000,0.000,0.000,2.250,10.000,13.750,0,0\n");
}

TEST(FrameTimingsFileTest, AFileThatCannotBeMadeIsNamedInTheError) {
    TempDir dir;
    std::string error;
    // Open does not create the absent folder.
    const std::string path = (dir / "missing" / "t.csv").string();
    EXPECT_FALSE(FrameTimingsFile::Open(path, error));
    EXPECT_NE(error.find("timings '" + path + "' cannot be written"), std::string::npos) << error;
}

} // namespace
