/*
 * Runs a scene to produce picture files and reads such files back for colour checks. A test makes
 * a folder, names files in it in its screenshot requests, runs the scene and then opens each file
 * as a Picture.
 */
#include "support/Screenshot.hpp"

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/app/Application.hpp"
#include "support/ScratchFolders.hpp"

Picture::Picture(const std::string& path) : surface(IMG_Load(path.c_str())) {
    // One fixed format, bytes in the order R, G, B, A, lets Pixel index any loaded file alike. If
    // loading or converting fails, `converted` stays null and the size and pixel getters must not
    // be called.
    if (surface) converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
}

Picture::~Picture() {
    if (converted) SDL_FreeSurface(converted);
    if (surface) SDL_FreeSurface(surface);
}

int Picture::Width() const { return converted->w; }

int Picture::Height() const { return converted->h; }

Rgb Picture::Pixel(int x, int y) const {
    // Rows are stepped by pitch, as SDL may pad them beyond width * 4 bytes.
    const auto* p = static_cast<const Uint8*>(converted->pixels) + y * converted->pitch + x * 4;
    return {p[0], p[1], p[2]};
}

void ExpectColour(Rgb actual, Rgb expected, const std::string& what, int tolerance) {
    EXPECT_NEAR(actual.r, expected.r, tolerance) << what;
    EXPECT_NEAR(actual.g, expected.g, tolerance) << what;
    EXPECT_NEAR(actual.b, expected.b, tolerance) << what;
}

int RunSceneForScreenshots(const std::string& scene, int frames, std::vector<ScreenshotRequest> shots,
                           DebugSwitches debug) {
    AppOptions options;
    options.headless = true;
    options.frames = frames;
    options.seedGiven = true;
    options.scene = scene;
    options.screenshots = std::move(shots);
    options.debug = debug;
    Application app(options);
    return app.Run();
}

std::filesystem::path ScreenshotFolder(const std::string& suite) {
    // The process id keeps test programs running at the same time apart; a second call for the
    // same suite in one process gets the same folder.
    const auto dir = std::filesystem::temp_directory_path() / ("rosefall_" + suite + "_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    ScratchFolders::Add(dir);
    return dir;
}
