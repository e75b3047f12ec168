/*
 * Asks the shared sprite library for pictures it must not read whole: a link to an endless device,
 * a file over the size limit and a missing file. Each case builds its file in a temporary folder,
 * makes that folder the asset root and asks for the same name twice. Both requests must give null,
 * with one logged error between them.
 */
#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/Assets.hpp"
#include "platform/core/Log.hpp"
#include "platform/render/SpriteLibrary.hpp"
#include "support/TempDir.hpp"

namespace {

// A picture that is no file to read whole: refused with one error, never read.
struct BadPicture {
    const char* name;
    std::function<void(const std::filesystem::path& file)> make;
    const char* problem;
};

class UnreadablePicture : public ::testing::TestWithParam<BadPicture> {
protected:
    // The asset root outlives the test, but the folder it names is deleted with the fixture, so
    // later tests must not inherit it.
    void TearDown() override { Assets::SetRoot(""); }
    TempDir dir;
    LogCapture log;
};

TEST_P(UnreadablePicture, IsRefusedWithAnError) {
    const std::string name = std::string("sprites/") + GetParam().name + ".svg";
    std::filesystem::create_directories(dir / "sprites");
    GetParam().make(dir / name);
    Assets::SetRoot(dir.Path().string());
    EXPECT_EQ(SpriteLibrary::Shared().Get(name), nullptr);
    // The second request checks that the refusal is remembered; a library that tried again would
    // log a second error.
    EXPECT_EQ(SpriteLibrary::Shared().Get(name), nullptr);
    const auto errors = log.Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u) << "reported once";
    EXPECT_NE(errors[0].find((dir / name).string() + ": " + GetParam().problem), std::string::npos) << errors[0];
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnreadablePicture,
    ::testing::Values(BadPicture{"EndlessDevice", [](const auto& file) { std::filesystem::create_symlink("/dev/zero", file); },
                                 "is not a regular file"},
                      BadPicture{"Oversized",
                                 [](const auto& file) {
                                     TempDir::Write(file, "<svg width='1' height='1'>");
                                     // Growing the file needs no megabytes written here, and one
                                     // byte over the limit tests the exact edge.
                                     std::filesystem::resize_file(file, SpriteLibrary::MaxSvgBytes + 1);
                                 },
                                 "is larger than"},
                      BadPicture{"Missing", [](const auto&) {}, "cannot be opened"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
