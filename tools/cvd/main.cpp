// rosefall_cvd DEFICIENCY IN.png OUT.png
// Writes the picture as a player with that colour-vision deficiency (protanopia,
// deuteranopia or tritanopia) sees it. Exit 0 when written, 2 for a bad command line,
// 3 when the input cannot be read, 4 when the output cannot be written.
#include <cstdio>
#include <string>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "ColourVisionSimulation.hpp"

namespace {

int Fail(int code, const std::string& message) {
    std::fprintf(stderr, "rosefall_cvd: %s\n", message.c_str());
    return code;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) return Fail(2, "usage: rosefall_cvd protanopia|deuteranopia|tritanopia IN.png OUT.png");
    const auto deficiency = ColourVisionSimulation::Parse(argv[1]);
    if (!deficiency) {
        return Fail(2, std::string("unknown deficiency '") + argv[1] + "': use protanopia, deuteranopia or tritanopia");
    }
    SDL_Surface* loaded = IMG_Load(argv[2]);
    if (!loaded) return Fail(3, std::string(argv[2]) + ": cannot be read as a picture: " + IMG_GetError());
    SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!picture) return Fail(3, std::string(argv[2]) + ": cannot be converted: " + SDL_GetError());
    const ColourVisionSimulation simulation(*deficiency);
    for (int y = 0; y < picture->h; ++y) {
        auto* row = static_cast<Uint8*>(picture->pixels) + y * picture->pitch;
        for (int x = 0; x < picture->w; ++x) {
            Uint8* p = row + x * 4;
            const auto seen = simulation.Apply(p[0], p[1], p[2]);
            p[0] = seen[0];
            p[1] = seen[1];
            p[2] = seen[2];
        }
    }
    const int saved = IMG_SavePNG(picture, argv[3]);
    SDL_FreeSurface(picture);
    if (saved != 0) return Fail(4, std::string(argv[3]) + ": cannot be written: " + IMG_GetError());
    return 0;
}
