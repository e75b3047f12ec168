/*
 * Keeps rasterised sprites on disk, so a later run can load pixels instead of drawing the SVG
 * again. A file is named by the hash of the SVG text and the size asked for. Store writes a header
 * and tightly packed pixels; Load checks both and returns null on a mismatch, which a caller
 * treats as a miss. The constructor prunes the folder by age and total size, relying on the
 * modification time that Load refreshes. The first failure is kept for TakeError and stops further
 * writing.
 */
#include "platform/render/RasterCache.hpp"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>
#include <thread>
#include <vector>

#include <SDL2/SDL.h>

#include "platform/render/Sprite.hpp"

namespace {

constexpr std::array<char, 8> Magic{'R', 'F', 'R', 'A', 'S', 'T', 'E', 'R'};
// Must change with the header's layout, the pixel layout or the hash, so that Load refuses files
// written the old way.
constexpr std::uint32_t Version = 2;
constexpr int BytesPerPixel = 4;

// Written and read as raw bytes, so the order and width of the fields are the file format, in the
// machine's own byte order.
struct Header {
    std::array<char, 8> magic = Magic;
    std::uint32_t version = Version;
    std::uint32_t format = 0;
    // The size asked for, which names the file, and the size the rasteriser gave back
    // for it (it keeps the picture's proportions, so one side may come out a pixel short).
    std::uint32_t askedWidth = 0;
    std::uint32_t askedHeight = 0;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint64_t sourceHash = 0;
    std::uint64_t pixelHash = 0;
};

constexpr const char* RasterExtension = ".raster";

// The pixels' hash covers their size too, so a header whose width and height were
// swapped (the same number of bytes) still fails it.
std::uint64_t PixelHash(glm::ivec2 size, std::string_view pixels) {
    // 2 by 3 hashes "2x3:" and 3 by 2 hashes "3x2:", so equal pixels still give different results.
    const std::string dims = std::to_string(size.x) + "x" + std::to_string(size.y) + ":";
    return RasterCache::Hash(dims) ^ (RasterCache::Hash(pixels) * 0x9E3779B97F4A7C15ull);
}

bool SizeAllowed(glm::ivec2 size) {
    return size.x > 0 && size.y > 0 && size.x <= RasterCache::MaxSide && size.y <= RasterCache::MaxSide;
}

} // namespace

RasterCache::RasterCache(std::filesystem::path folderPath, std::uintmax_t capBytes) : folder(std::move(folderPath)) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    enabled = !ec && std::filesystem::is_directory(folder, ec);
    // With `enabled` false, Load and Store both return at once, and the program runs on without a
    // cache.
    if (!enabled) Fail("folder '" + folder.string() + "' cannot be made" + (ec ? ": " + ec.message() : ""));
    if (enabled) Prune(capBytes);
}

void RasterCache::Prune(std::uintmax_t capBytes) const {
    namespace fs = std::filesystem;
    struct Kept {
        fs::file_time_type used;
        std::uintmax_t bytes;
        fs::path path;
    };
    const fs::file_time_type now = fs::file_time_type::clock::now();
    std::vector<Kept> rasters;
    std::uintmax_t total = 0;
    std::error_code ec;
    // A folder error ends the walk quietly; what was gathered up to then is still held to the cap.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        // symlink_status: a link is never followed, whatever its name.
        std::error_code fileError;
        if (!fs::is_regular_file(it->symlink_status(fileError))) continue;
        const fs::path& path = it->path();
        const std::string name = path.filename().string();
        const bool raster = path.extension() == RasterExtension;
        // Matches the names Store gives to files it has not yet renamed. One can be left behind if
        // the program stops in the middle of a write.
        const bool temporary = name.find(std::string(RasterExtension) + ".tmp") != std::string::npos;
        if (!raster && !temporary) continue;
        const fs::file_time_type used = fs::last_write_time(path, fileError);
        const std::uintmax_t bytes = fs::file_size(path, fileError);
        if (fileError) continue;
        const auto idle = now - used;
        // A young temporary file is left alone, as a write may still be under way. It is not
        // counted in the total either.
        if ((temporary && idle > TemporaryAge) || (raster && idle > MaxIdle)) {
            fs::remove(path, fileError);
        } else if (raster) {
            rasters.push_back({used, bytes, path});
            total += bytes;
        }
    }
    if (total <= capBytes) return;
    // Least recently used first. With a cap of 100 and files of 60, 50 and 30 in that order, the
    // total of 140 drops to 80 after the first removal and the rest stay.
    std::sort(rasters.begin(), rasters.end(), [](const Kept& a, const Kept& b) { return a.used < b.used; });
    for (const Kept& file : rasters) {
        if (total <= capBytes) break;
        std::error_code fileError;
        // A file that could not be removed still takes up room, so the total stands and the next
        // one is tried.
        if (fs::remove(file.path, fileError)) total -= file.bytes;
    }
}

std::uint64_t RasterCache::Hash(std::string_view bytes) {
    // FNV-1a over 8-byte words (then the tail), fast enough for a screen of pixels.
    constexpr std::uint64_t Prime = 0x100000001b3ull;
    // The length goes into the starting value, so inputs of different lengths start from different
    // states.
    std::uint64_t h = 0xcbf29ce484222325ull ^ bytes.size();
    std::size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        std::uint64_t word;
        // Copied because the text need not be aligned for a 64-bit read.
        std::memcpy(&word, bytes.data() + i, 8);
        h = (h ^ word) * Prime;
        // Multiplying carries changes upwards only; this brings the high bits back down so that
        // they affect the low ones.
        h ^= h >> 29;
    }
    for (; i < bytes.size(); ++i) h = (h ^ static_cast<unsigned char>(bytes[i])) * Prime;
    return h;
}

// The name uses the size asked for, since that is all a caller knows before loading. Even the
// longest int values make 47 characters, well within the buffer.
std::filesystem::path RasterCache::FileFor(const Sprite& sprite, glm::ivec2 size) const {
    char name[64];
    std::snprintf(name, sizeof name, "%016llx-%dx%d%s", static_cast<unsigned long long>(Hash(sprite.SvgText())),
                  size.x, size.y, RasterExtension);
    return folder / name;
}

// The caller owns the surface returned and must free it with SDL_FreeSurface.
SDL_Surface* RasterCache::Load(const Sprite& sprite, glm::ivec2 size) const {
    if (!enabled || !SizeAllowed(size)) return nullptr;
    const std::filesystem::path file = FileFor(sprite, size);
    std::ifstream in(file, std::ios::binary);
    if (!in) return nullptr;
    Header header;
    in.read(reinterpret_cast<char*>(&header), sizeof header);
    // Clamped before the checks, as a huge unsigned value could turn negative when cast to int.
    // Anything over the limit becomes MaxSide + 1, which SizeAllowed refuses.
    const glm::ivec2 stored(static_cast<int>(std::min<std::uint32_t>(header.width, MaxSide + 1)),
                            static_cast<int>(std::min<std::uint32_t>(header.height, MaxSide + 1)));
    // Everything in the header is checked before a surface is made, so a damaged size cannot ask
    // for a huge allocation. The source hash is compared although the name holds it too, which
    // catches a file that was renamed.
    if (!in || header.magic != Magic || header.version != Version ||
        header.askedWidth != static_cast<std::uint32_t>(size.x) ||
        header.askedHeight != static_cast<std::uint32_t>(size.y) || !SizeAllowed(stored) ||
        header.sourceHash != Hash(sprite.SvgText()) || SDL_BITSPERPIXEL(header.format) != 32 ||
        SDL_BYTESPERPIXEL(header.format) != BytesPerPixel) {
        return nullptr;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, stored.x, stored.y, 32, header.format);
    if (!surface) return nullptr;
    const std::size_t row = static_cast<std::size_t>(stored.x) * BytesPerPixel;
    const std::size_t bytes = row * static_cast<std::size_t>(stored.y);
    // The file has no padding between rows, so a single read fits just when the surface has none
    // either.
    bool ok = surface->pitch == static_cast<int>(row);
    if (ok) in.read(static_cast<char*>(surface->pixels), static_cast<std::streamsize>(bytes));
    // Exactly the pixels and nothing after them.
    ok = ok && in && in.peek() == std::ifstream::traits_type::eof() &&
         PixelHash(stored, {static_cast<const char*>(surface->pixels), bytes}) == header.pixelHash;
    if (!ok) {
        SDL_FreeSurface(surface);
        return nullptr;
    }
    // Its modification time says it is in use, for the pruning of later starts.
    std::error_code ignored;
    // A failure here does not matter to the picture; the file merely looks older to Prune than it
    // is.
    std::filesystem::last_write_time(file, std::filesystem::file_time_type::clock::now(), ignored);
    return surface;
}

void RasterCache::Store(const Sprite& sprite, glm::ivec2 asked, const SDL_Surface& surface) const {
    const glm::ivec2 size(surface.w, surface.h);
    if (!enabled || !writing || !SizeAllowed(asked) || !SizeAllowed(size) ||
        surface.format->BytesPerPixel != BytesPerPixel) {
        return;
    }
    const std::size_t row = static_cast<std::size_t>(size.x) * BytesPerPixel;
    std::string pixels;
    pixels.resize(row * static_cast<std::size_t>(size.y));
    // Copied row by row because a surface may pad its rows: three pixels take 12 bytes, but a
    // pitch of 16 would add 4 that must not reach the file or the hash.
    for (int y = 0; y < size.y; ++y) {
        std::memcpy(pixels.data() + row * static_cast<std::size_t>(y),
                    static_cast<const char*>(surface.pixels) + static_cast<std::ptrdiff_t>(y) * surface.pitch, row);
    }
    Header header;
    header.format = surface.format->format;
    header.askedWidth = static_cast<std::uint32_t>(asked.x);
    header.askedHeight = static_cast<std::uint32_t>(asked.y);
    header.width = static_cast<std::uint32_t>(size.x);
    header.height = static_cast<std::uint32_t>(size.y);
    header.sourceHash = Hash(sprite.SvgText());
    header.pixelHash = PixelHash(size, pixels);

    const std::filesystem::path target = FileFor(sprite, asked);
    std::ostringstream suffix;
    // The thread's id keeps two threads storing the same picture from writing into one temporary
    // file.
    suffix << ".tmp" << std::this_thread::get_id();
    std::filesystem::path temporary = target;
    temporary += suffix.str();
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&header), sizeof header);
        out.write(pixels.data(), static_cast<std::streamsize>(pixels.size()));
        // Closed before the test, because buffered bytes may fail to reach the disk as late as
        // this.
        out.close();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            Fail("'" + target.string() + "' cannot be written");
            return;
        }
    }
    std::error_code ec;
    // The target's name appears once the file is complete, so Load does not meet a half-written
    // one under it. Both names are in the same folder, which keeps this a rename within one file
    // system.
    std::filesystem::rename(temporary, target, ec);
    if (ec) {
        std::filesystem::remove(temporary, ec);
        Fail("'" + target.string() + "' cannot be written");
    }
}

// Turns off writing but not loading, so pictures already stored can still be used. Later reasons
// are dropped in favour of the first.
void RasterCache::Fail(const std::string& reason) const {
    writing = false;
    std::lock_guard<std::mutex> guard(errorLock);
    if (error.empty()) error = reason;
}

// Hands the error out once; later calls return nothing, so a caller can ask repeatedly without
// reporting it twice.
std::optional<std::string> RasterCache::TakeError() const {
    std::lock_guard<std::mutex> guard(errorLock);
    if (error.empty() || errorTaken) return std::nullopt;
    errorTaken = true;
    return "raster cache " + error + ": pictures are rasterised afresh each run";
}
