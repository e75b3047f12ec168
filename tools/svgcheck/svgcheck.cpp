// svgcheck: rasterises SVG sprites exactly as the game does (SDL2_image's
// IMG_LoadSizedSVG_RW, which wraps nanosvg) and writes PNGs for review.
// It also rejects SVG features nanosvg ignores or mis-draws, so a file that
// looks right in a browser but wrong in the game is caught here.
//
// usage: svgcheck [--scale PX_PER_100_UNITS] [--opaque] OUTDIR file.svg...
//   --opaque  fail if any pixel of the raster is not fully opaque
//             (backdrops must be; walls are checked by wallcheck mode)
//   --wall    check a left-wall piece: every row must be opaque from x=0
//             up to its inner edge, with no holes
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

const char* const ForbiddenTags[] = {"<filter", "<mask", "<clipPath", "<text", "<image", "<style", "<use", "<pattern", "<foreignObject"};

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

bool CheckSource(const std::string& path, const std::string& text)
{
    bool ok = true;
    for (const char* tag : ForbiddenTags) {
        if (text.find(tag) != std::string::npos) {
            std::fprintf(stderr, "%s: uses unsupported element %s\n", path.c_str(), tag + 1);
            ok = false;
        }
    }
    if (text.find("viewBox=\"0 0 ") == std::string::npos) {
        std::fprintf(stderr, "%s: viewBox must start at 0 0\n", path.c_str());
        ok = false;
    }
    if (text.find("rgba(") != std::string::npos || text.find("style=") != std::string::npos) {
        std::fprintf(stderr, "%s: use plain attributes, no style= or rgba()\n", path.c_str());
        ok = false;
    }
    return ok;
}

bool ParseViewBox(const std::string& text, float& w, float& h)
{
    const auto at = text.find("viewBox=\"0 0 ");
    if (at == std::string::npos) return false;
    return std::sscanf(text.c_str() + at + 13, "%f %f", &w, &h) == 2;
}

Uint8 AlphaAt(SDL_Surface* s, int x, int y)
{
    const Uint32 px = static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
    Uint8 r, g, b, a;
    SDL_GetRGBA(px, s->format, &r, &g, &b, &a);
    return a;
}

// Returns the fraction of fully transparent pixels (fill-rate waste).
double TransparentShare(SDL_Surface* s)
{
    long empty = 0;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            if (AlphaAt(s, x, y) == 0) ++empty;
    return double(empty) / (double(s->w) * s->h);
}

bool CheckOpaque(const std::string& path, SDL_Surface* s)
{
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            if (AlphaAt(s, x, y) < 255) {
                std::fprintf(stderr, "%s: not opaque at pixel %d,%d\n", path.c_str(), x, y);
                return false;
            }
    return true;
}

// A left-wall piece is solid from its outer edge to its inner edge: in every
// row, once a pixel is transparent, no opaque pixel may follow.
bool CheckWall(const std::string& path, SDL_Surface* s)
{
    for (int y = 0; y < s->h; ++y) {
        if (AlphaAt(s, 0, y) < 250) {
            std::fprintf(stderr, "%s: outer edge not opaque in row %d\n", path.c_str(), y);
            return false;
        }
        bool ended = false;
        for (int x = 1; x < s->w; ++x) {
            const Uint8 a = AlphaAt(s, x, y);
            if (a < 128) ended = true;
            else if (ended && a > 250) {
                std::fprintf(stderr, "%s: hole or island in row %d at x %d\n", path.c_str(), y, x);
                return false;
            }
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    float scale = 100.0f;
    bool opaque = false, wall = false;
    int argi = 1;
    for (; argi < argc && argv[argi][0] == '-'; ++argi) {
        const std::string flag = argv[argi];
        if (flag == "--scale" && argi + 1 < argc) scale = std::strtof(argv[++argi], nullptr);
        else if (flag == "--opaque") opaque = true;
        else if (flag == "--wall") wall = true;
        else { std::fprintf(stderr, "unknown flag %s\n", flag.c_str()); return 2; }
    }
    if (argc - argi < 2) {
        std::fprintf(stderr, "usage: svgcheck [--scale N] [--opaque] [--wall] OUTDIR file.svg...\n");
        return 2;
    }
    const std::string outDir = argv[argi++];
    SDL_Init(0);
    int failures = 0;
    for (; argi < argc; ++argi) {
        const std::string path = argv[argi];
        const std::string text = ReadFile(path);
        float vw = 0, vh = 0;
        bool ok = CheckSource(path, text) && ParseViewBox(text, vw, vh);
        SDL_Surface* s = nullptr;
        if (ok) {
            const int w = int(vw * scale / 100.0f + 0.5f), h = int(vh * scale / 100.0f + 0.5f);
            SDL_RWops* rw = SDL_RWFromConstMem(text.data(), int(text.size()));
            s = IMG_LoadSizedSVG_RW(rw, w, h);
            SDL_RWclose(rw);
            if (!s) { std::fprintf(stderr, "%s: %s\n", path.c_str(), IMG_GetError()); ok = false; }
        }
        if (s) {
            SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(s);
            s = c;
            SDL_LockSurface(s);
            if (opaque) ok = CheckOpaque(path, s) && ok;
            if (wall) ok = CheckWall(path, s) && ok;
            const double empty = TransparentShare(s);
            SDL_UnlockSurface(s);
            std::string base = path.substr(path.find_last_of('/') + 1);
            const auto parent = path.substr(0, path.find_last_of('/'));
            const auto prefix = parent.substr(parent.find_last_of('/') + 1);
            base = prefix + "_" + base.substr(0, base.size() - 4) + ".png";
            IMG_SavePNG(s, (outDir + "/" + base).c_str());
            std::printf("%-48s %4dx%-4d transparent %4.1f%% %s\n", path.c_str(), s->w, s->h, empty * 100, ok ? "ok" : "FAIL");
            SDL_FreeSurface(s);
        }
        if (!ok) ++failures;
    }
    SDL_Quit();
    return failures ? 1 : 0;
}
