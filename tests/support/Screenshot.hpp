#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/app/AppOptions.hpp"

struct SDL_Surface;

struct Rgb {
    int r, g, b;
};

// A PNG written by the game, read back for pixel checks.
class Picture {
public:
    explicit Picture(const std::string& path);
    ~Picture();
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    bool Valid() const { return converted != nullptr; }
    int Width() const;
    int Height() const;
    // The pixel at column x, row y counted from the top, as the file stores it.
    Rgb Pixel(int x, int y) const;

private:
    SDL_Surface* surface = nullptr;
    SDL_Surface* converted = nullptr;
};

void ExpectColour(Rgb actual, Rgb expected, const std::string& what, int tolerance = 6);

// Runs a registered scene headless for `frames` frames, taking the screenshots (SDL's
// offscreen driver draws them), with the developer overlay's `debug` switches on;
// returns the application's exit code.
int RunSceneForScreenshots(const std::string& scene, int frames, std::vector<ScreenshotRequest> shots,
                           DebugSwitches debug = {});

// A fresh folder for one suite's pictures, under the system's temporary folder; it goes
// when the test program passes (ScratchFolders).
std::filesystem::path ScreenshotFolder(const std::string& suite);
