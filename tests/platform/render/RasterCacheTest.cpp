// RasterCache: rasters kept between runs, and what it does with a file it cannot trust.
#include <chrono>
#include <cstring>
#include <filesystem>
#include <set>
#include <thread>
#include <vector>

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "platform/render/RasterCache.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/render/SvgRasteriser.hpp"
#include "support/CaseName.hpp"
#include "support/TempDir.hpp"

namespace {

// The blue circle sits left of the middle, so rows that are shifted or mirrored do not compare
// equal.
const char* const RedSvg =
    R"(<svg width="40" height="20"><rect width="40" height="20" fill="#ff0000"/><circle cx="10" cy="10" r="6" fill="#0000ff"/></svg>)";

// Compares row by row over the visible width, four bytes a pixel, since the pitch and the padding
// may differ between two surfaces. A missing surface equals nothing, not even another missing one.
bool SamePixels(const SDL_Surface* a, const SDL_Surface* b) {
    if (!a || !b || a->w != b->w || a->h != b->h || a->format->format != b->format->format) return false;
    for (int y = 0; y < a->h; ++y) {
        const auto* rowA = static_cast<const char*>(a->pixels) + static_cast<std::ptrdiff_t>(y) * a->pitch;
        const auto* rowB = static_cast<const char*>(b->pixels) + static_cast<std::ptrdiff_t>(y) * b->pitch;
        if (std::memcmp(rowA, rowB, static_cast<std::size_t>(a->w) * 4) != 0) return false;
    }
    return true;
}

class RasterCacheTest : public ::testing::Test {
protected:
    // A fresh raster, through the cache when one is given.
    SDL_Surface* Rasterise(const Sprite& s, glm::ivec2 size, const RasterCache* through = nullptr) {
        // The caller owns the surface that comes back and has to free it.
        SvgRasteriser::Job job{&s, size, nullptr, {}, {}};
        SvgRasteriser::Rasterise(job, through);
        EXPECT_TRUE(job.surface) << job.error;
        return job.surface;
    }
    // Compares the cached raster with one made without the cache, so a fault in the stored pixels
    // cannot hide in both. SDL_FreeSurface accepts null, so a failed load needs no special case.
    void ExpectLoadsAsRasterised(glm::ivec2 size) {
        SDL_Surface* fresh = Rasterise(sprite, size);
        SDL_Surface* loaded = cache.Load(sprite, size);
        EXPECT_TRUE(SamePixels(fresh, loaded));
        SDL_FreeSurface(fresh);
        SDL_FreeSurface(loaded);
    }

    // Declared before the cache, which is built from its path. Members are destroyed in reverse
    // order, so the folder also outlives the cache.
    TempDir dir;
    Sprite sprite{"test/cache_red", RedSvg, {40.0f, 20.0f}};
    RasterCache cache{dir / "cache"};
    // Exactly twice the sprite's 40 by 20, so the raster comes back in the size asked for.
    const glm::ivec2 size{80, 40};
};

TEST_F(RasterCacheTest, ARasterIsKeptAndReadBackPixelForPixel) {
    ASSERT_TRUE(cache.Enabled());
    EXPECT_EQ(cache.Load(sprite, size), nullptr) << "nothing kept yet";
    // Rasterising through the cache is what writes the file; the surface itself is not needed
    // here.
    SDL_FreeSurface(Rasterise(sprite, size, &cache));
    EXPECT_TRUE(std::filesystem::is_regular_file(cache.FileFor(sprite, size)));
    ExpectLoadsAsRasterised(size);
    // The miss at the start was no error, so there is nothing to report.
    EXPECT_FALSE(cache.TakeError());
}

TEST_F(RasterCacheTest, AnEditedPictureOrAnotherSizeIsAMiss) {
    SDL_FreeSurface(Rasterise(sprite, size, &cache));
    // Name, size and text length stay the same and one colour changes, so the cache has to tell
    // pictures apart by the content of their source.
    const Sprite edited{"test/cache_red", std::string(RedSvg).replace(std::string(RedSvg).find("#ff0000"), 7, "#00ff00"),
                        {40.0f, 20.0f}};
    EXPECT_EQ(cache.Load(edited, size), nullptr);
    EXPECT_NE(cache.FileFor(edited, size), cache.FileFor(sprite, size));
    EXPECT_EQ(cache.Load(sprite, {40, 20}), nullptr);
    // A side over the limit is a plain miss as well.
    EXPECT_EQ(cache.Load(sprite, {RasterCache::MaxSide + 1, 20}), nullptr);
}

// The rasteriser keeps a picture's proportions, so a size whose sides do not share the
// picture's ratio comes back a pixel short on one side; the raster is still found by the
// size that was asked for, as the warm-up asks for it again on the next start.
TEST_F(RasterCacheTest, ARasterThatCameBackSmallerIsFoundByTheSizeAsked) {
    // To keep the ratio 2 to 1 the scale is the smaller of 81 / 40 and 40 / 20, which is 2, so the
    // raster is 80 by 40.
    const glm::ivec2 asked{81, 40};
    SDL_Surface* fresh = Rasterise(sprite, asked, &cache);
    ASSERT_TRUE(fresh);
    // Guards the test itself: if this size came back unrounded, the load below would prove nothing
    // about rounding.
    ASSERT_NE(glm::ivec2(fresh->w, fresh->h), asked) << "this size must come back rounded";
    SDL_Surface* loaded = cache.Load(sprite, asked);
    EXPECT_TRUE(SamePixels(fresh, loaded));
    SDL_FreeSurface(fresh);
    SDL_FreeSurface(loaded);
}

struct Damage {
    const char* name;
    // A plain function pointer is enough, as the lambdas given for it capture nothing.
    void (*apply)(std::string& bytes);
};

// The fixture is a googletest Test already, so only the parameter interface is added;
// TestWithParam would bring in Test a second time.
class DamagedRasterTest : public RasterCacheTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedRasterTest, IsIgnoredAndRebuilt) {
    SDL_FreeSurface(Rasterise(sprite, size, &cache));
    const auto file = cache.FileFor(sprite, size);
    std::string bytes = TempDir::Read(file);
    // The damages write at fixed places up to byte 32 and cut the file to 20 bytes, so it has to
    // be longer than that before one is applied.
    ASSERT_GT(bytes.size(), 40u);
    GetParam().apply(bytes);
    TempDir::Write(file, bytes);
    EXPECT_EQ(cache.Load(sprite, size), nullptr) << "a damaged file is never trusted";
    // Rasterised through the cache while the damaged file is still there: the result must be
    // right, and the file must be replaced.
    SDL_Surface* rebuilt = Rasterise(sprite, size, &cache);
    SDL_Surface* fresh = Rasterise(sprite, size);
    EXPECT_TRUE(SamePixels(rebuilt, fresh));
    SDL_FreeSurface(rebuilt);
    SDL_FreeSurface(fresh);
    // Loads once more, which succeeds only if the rebuilt raster was written over the damaged
    // file.
    ExpectLoadsAsRasterised(size);
}

// Several damages leave the file's length as it was, such as the changed pixel, so a length check
// alone does not find them. The huge width sets byte 27, the top byte of a little-endian number,
// which makes 80 more than two thousand million. The names contain spaces, which googletest does
// not allow in test names, so they go through CaseName.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedRasterTest,
    ::testing::Values(Damage{"empty", [](std::string& b) { b.clear(); }},
                      Damage{"cut in the header", [](std::string& b) { b.resize(20); }},
                      Damage{"cut in the pixels", [](std::string& b) { b.resize(b.size() - 7); }},
                      Damage{"a byte too many", [](std::string& b) { b.push_back('x'); }},
                      Damage{"a pixel changed", [](std::string& b) { b[b.size() / 2] ^= 0x40; }},
                      Damage{"another magic", [](std::string& b) { b[0] = 'X'; }},
                      Damage{"another version", [](std::string& b) { b[8] = 99; }},
                      Damage{"asked width and height swapped",
                             [](std::string& b) {
                                 // Exchanges two neighbouring four-byte fields, which turns a
                                 // request for 80 by 40 into one for 40 by 80.
                                 for (int i = 0; i < 4; ++i) std::swap(b[16 + i], b[20 + i]);
                             }},
                      Damage{"width and height swapped",
                             [](std::string& b) {
                                 // 40 by 80 has as many pixels as 80 by 40, so the amount of pixel
                                 // data still fits and the sides themselves must be compared.
                                 for (int i = 0; i < 4; ++i) std::swap(b[24 + i], b[28 + i]);
                             }},
                      Damage{"a huge width", [](std::string& b) { b[27] = 0x7f; }},
                      Damage{"another source hash", [](std::string& b) { b[32] ^= 1; }}),
    [](const ::testing::TestParamInfo<Damage>& info) { return CaseName(info.param.name); });

TEST_F(RasterCacheTest, AFolderThatCannotBeMadeSwitchesTheCacheOffButNotTheRasterising) {
    // A regular file stands where the cache needs a parent folder, so making the folder fails
    // whatever the user's rights are.
    TempDir::Write(dir / "file", "not a folder");
    const RasterCache off(dir / "file" / "cache");
    EXPECT_FALSE(off.Enabled());
    const auto error = off.TakeError();
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("cannot be made"), std::string::npos) << *error;
    EXPECT_FALSE(off.TakeError()) << "said once";
    // Rasterise itself expects a surface, so this line checks that drawing works with the cache
    // switched off.
    SDL_Surface* surface = Rasterise(sprite, size, &off);
    EXPECT_EQ(off.Load(sprite, size), nullptr);
    SDL_FreeSurface(surface);
}

// Opening the cache prunes its folder: files unused for a month, then the least
// recently used over the cap, and nothing that is not the cache's own.
class RasterCachePruneTest : public ::testing::Test {
protected:
    // The folder must exist before a cache does, because each test puts files in it first and
    // pruning runs when the cache is built.
    RasterCachePruneTest() { std::filesystem::create_directories(folder); }
    // A file of `bytes` bytes in the cache folder, last used `hoursAgo` hours ago.
    std::filesystem::path File(const std::string& name, std::size_t bytes, int hoursAgo) {
        const std::filesystem::path path = folder / name;
        TempDir::Write(path, std::string(bytes, 'x'));
        // The time of last writing stands for the time of last use, so setting it back makes a
        // file look unused.
        std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() -
                                                   std::chrono::hours(hoursAgo));
        return path;
    }
    static bool Exists(const std::filesystem::path& path) {
        // Looks at the entry itself and does not follow a link, so a link counts as present
        // whatever became of its target.
        return std::filesystem::exists(std::filesystem::symlink_status(path));
    }

    TempDir dir;
    const std::filesystem::path folder = dir / "cache";
};

TEST_F(RasterCachePruneTest, FilesUnusedForAMonthGoAndRecentOnesStay) {
    // 31 days against 29, one on each side of the limit. Both files are small, so age decides and
    // not the cap.
    const auto old = File("0000000000000001-80x40.raster", 100, 24 * 31);
    const auto recent = File("0000000000000002-80x40.raster", 100, 24 * 29);
    const RasterCache cache(folder);
    EXPECT_FALSE(Exists(old));
    EXPECT_TRUE(Exists(recent));
}

TEST_F(RasterCachePruneTest, OverTheCapTheLeastRecentlyUsedGoFirst) {
    const auto oldest = File("0000000000000001-80x40.raster", 400, 30);
    const auto older = File("0000000000000002-80x40.raster", 400, 20);
    const auto newer = File("0000000000000003-80x40.raster", 400, 10);
    const auto newest = File("0000000000000004-80x40.raster", 400, 1);
    // The four files hold 1600 bytes. Without the oldest there are 1200, still over 1000; without
    // the next there are 800, so pruning stops there.
    const RasterCache cache(folder, 1000);
    EXPECT_FALSE(Exists(oldest));
    EXPECT_FALSE(Exists(older));
    EXPECT_TRUE(Exists(newer));
    EXPECT_TRUE(Exists(newest));
}

TEST_F(RasterCachePruneTest, ARasterReadIsMarkedUsedAndOutlivesAnUnreadOne) {
    Sprite sprite{"test/cache_red", RedSvg, {40.0f, 20.0f}};
    const glm::ivec2 size{80, 40};
    {
        // The first cache goes out of scope before the folder is opened again, so what is kept is
        // decided by the files alone.
        const RasterCache cache(folder);
        SvgRasteriser::Job job{&sprite, size, nullptr, {}, {}};
        SvgRasteriser::Rasterise(job, &cache);
        SDL_FreeSurface(job.surface);
        const std::uintmax_t bytes = std::filesystem::file_size(cache.FileFor(sprite, size));
        // A rival of the same size, used two hours ago. It holds no real raster: pruning goes by
        // name, size and time.
        File("0000000000000001-80x40.raster", bytes, 2);
        // Set back five hours, which makes the real raster the older of the two until the load
        // below marks it as used.
        std::filesystem::last_write_time(cache.FileFor(sprite, size), std::filesystem::file_time_type::clock::now() -
                                                                          std::chrono::hours(5));
        SDL_FreeSurface(cache.Load(sprite, size));  // read: in use again
    }
    // The cap equals the size of one file and both are equally large, so exactly one can stay.
    const RasterCache reopened(folder, std::filesystem::file_size(folder / "0000000000000001-80x40.raster"));
    SDL_Surface* kept = reopened.Load(sprite, size);
    EXPECT_NE(kept, nullptr);
    SDL_FreeSurface(kept);
    EXPECT_FALSE(Exists(folder / "0000000000000001-80x40.raster"));
}

TEST_F(RasterCachePruneTest, LeftoverTemporaryFilesGoOnceNoWriteCanOwnThem) {
    // Two hours old against just written: the fresh one could belong to a write that is still
    // going on, so it has to stay.
    const auto stale = File("0000000000000001-80x40.raster.tmp140213", 100, 2);
    const auto writing = File("0000000000000002-80x40.raster.tmp140214", 100, 0);
    const RasterCache cache(folder);
    EXPECT_FALSE(Exists(stale));
    EXPECT_TRUE(Exists(writing));
}

TEST_F(RasterCachePruneTest, NothingButTheCachesOwnFilesIsTouched) {
    const auto notes = File("notes.txt", 5000, 24 * 400);
    std::filesystem::create_directories(folder / "sub");
    // Named and aged like a file that would be pruned, but one folder down: pruning does not go
    // into subfolders.
    const auto nested = File("sub/0000000000000001-80x40.raster", 5000, 24 * 400);
    // A link named like a raster, to a file outside the folder: neither it nor its target goes.
    const auto outside = dir / "precious.raster";
    TempDir::Write(outside, std::string(5000, 'p'));
    std::filesystem::last_write_time(outside, std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * 400));
    const auto link = folder / "0000000000000002-80x40.raster";
    std::filesystem::create_symlink(outside, link);
    // With a cap of 0 and ages of 400 days both limits would remove all four, so they stay because
    // of what they are and where they lie.
    const RasterCache cache(folder, 0);
    EXPECT_TRUE(Exists(notes));
    EXPECT_TRUE(Exists(nested));
    EXPECT_TRUE(Exists(link));
    EXPECT_TRUE(Exists(outside));
}

TEST(SvgRasteriserTest, RasteriseAllHandsEachJobBackOnceOnTheCallingThread) {
    const Sprite square{"test/rasterise_all", R"(<svg width="10" height="10"><rect width="10" height="10"/></svg>)",
                        {10.0f, 10.0f}};
    std::vector<SvgRasteriser::Job> jobs;
    // 40 squares with sides from 4 to 160 pixels. Picture and sizes are both square, so no side is
    // rounded and the width must equal the one asked for.
    for (int i = 1; i <= 40; ++i) jobs.push_back({&square, {i * 4, i * 4}, nullptr, {}, {}});
    std::set<const SvgRasteriser::Job*> handed;
    const auto caller = std::this_thread::get_id();
    SvgRasteriser::RasteriseAll(jobs, nullptr, [&](SvgRasteriser::Job& job) {
        // The callbacks run on the calling thread, so the set can be filled without a lock.
        EXPECT_EQ(std::this_thread::get_id(), caller);
        // Jobs are told apart by their address, which holds as long as the vector is not resized
        // while they run.
        EXPECT_TRUE(handed.insert(&job).second) << "handed back twice";
        ASSERT_TRUE(job.surface) << job.error;
        EXPECT_EQ(job.surface->w, job.size.x);
        // The callback owns the surface it is handed. It frees it and clears the pointer, so the
        // job does not keep one to freed memory.
        SDL_FreeSurface(job.surface);
        job.surface = nullptr;
    });
    // With the check for doubles above, an equal count means that no job was left out.
    EXPECT_EQ(handed.size(), jobs.size());
}

} // namespace
