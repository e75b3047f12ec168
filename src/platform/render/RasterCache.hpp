#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

struct SDL_Surface;
class Sprite;

// Rasterised sprites kept in a folder between runs, so a start after the first reads
// its pictures instead of rasterising them. A file is named after the hash of the
// sprite's SVG text and the pixel size, so an edited picture is simply a miss; its
// header repeats both and carries a hash of the pixels. A file that is short, long,
// of another version or size, or whose pixels do not match their hash is ignored (and
// overwritten by the fresh raster), never trusted. Load and Store may be called from
// several threads at once; files are written beside their name and renamed into place,
// so a reader never sees half a file.
//
// Pictures that are edited or shown at a new size leave their old files behind, so the
// folder is pruned when the cache opens: a file's modification time is when it was last
// read or written; files unused for MaxIdle go, then the least recently used ones while
// the folder holds more than its cap. Only the cache's own files directly in the
// folder are looked at (rasters, and temporary files a stopped run left), never links,
// subfolders or anything else.
class RasterCache {
public:
    // Rasters larger than this a side are neither read nor written.
    static constexpr int MaxSide = 4096;
    // Room for every picture of the game at 1080 x 1920 with some to spare.
    static constexpr std::uintmax_t DefaultCapBytes = 384ull << 20;
    static constexpr std::chrono::hours MaxIdle{24 * 30};
    // A temporary file this old belongs to no write in progress.
    static constexpr std::chrono::hours TemporaryAge{1};

    // Uses (and creates) the folder, pruned to `capBytes`; a folder that cannot be made
    // leaves the cache switched off, with the reason in TakeError.
    explicit RasterCache(std::filesystem::path folder, std::uintmax_t capBytes = DefaultCapBytes);

    bool Enabled() const { return enabled; }
    const std::filesystem::path& Folder() const { return folder; }

    // The sprite's pixels kept by an earlier Store for the same `size` asked, as a new
    // surface for the caller to free; nullptr on a miss or a file that fails its checks.
    SDL_Surface* Load(const Sprite& sprite, glm::ivec2 size) const;
    // Keeps the surface (32 bits a pixel) rasterised for the size `asked` for later runs;
    // it is found again by that size, whatever size the rasteriser gave back. A failure to write switches
    // the cache's writing off and is kept for TakeError.
    void Store(const Sprite& sprite, glm::ivec2 asked, const SDL_Surface& surface) const;

    // The first problem met (folder or write), once; for the main thread to log.
    std::optional<std::string> TakeError() const;

    static std::uint64_t Hash(std::string_view bytes);
    std::filesystem::path FileFor(const Sprite& sprite, glm::ivec2 size) const;

private:
    void Fail(const std::string& reason) const;
    void Prune(std::uintmax_t capBytes) const;

    std::filesystem::path folder;
    bool enabled = false;
    mutable std::atomic<bool> writing{true};
    mutable std::mutex errorLock;
    mutable std::string error;
    mutable bool errorTaken = false;
};
