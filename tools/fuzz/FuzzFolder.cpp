/*
 * Turns in-memory fuzz inputs into files for loaders that take a path. The first use creates the
 * folder and silences the console; later writes reuse both.
 */
#include "FuzzFolder.hpp"

#include <cstdlib>
#include <fstream>

#include <unistd.h>

#include "platform/core/Log.hpp"
#include "platform/core/SourceAssets.hpp"

const std::filesystem::path& FuzzFolder::Path() {
    static const std::filesystem::path folder = [] {
        std::error_code error;
        const std::filesystem::path base =
            std::filesystem::is_directory("/dev/shm", error) ? "/dev/shm" : std::filesystem::temp_directory_path();
        // The process id keeps parallel fuzzers from overwriting each other's files.
        const auto path = base / ("rosefall-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        // Loaders report what they refuse; a fuzzer run would drown in it.
        Log::SetConsole(false);
        return path;
    }();
    return folder;
}

std::string FuzzFolder::Write(const std::string& name, const std::uint8_t* data, std::size_t size) {
    const auto path = Path() / name;
    // The temporary stream closes when this statement ends, so the bytes are flushed before a
    // loader opens the path.
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                  static_cast<std::streamsize>(size));
    return path.string();
}

std::filesystem::path FuzzFolder::Assets() {
    const char* env = std::getenv("ROSEFALL_ASSETS");
    // A variable set to nothing counts as unset.
    return env && *env ? env : ROSEFALL_SOURCE_ASSETS;
}
