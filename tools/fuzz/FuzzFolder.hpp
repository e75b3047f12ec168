#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

// A private scratch folder for one fuzzer process (in memory when /dev/shm exists), and
// the writing of each input into it as the file a loader reads.
class FuzzFolder {
public:
    static const std::filesystem::path& Path();
    // Writes the input to Path()/name and returns the file's path.
    static std::string Write(const std::string& name, const std::uint8_t* data, std::size_t size);
    // The shipped assets folder (ROSEFALL_ASSETS, else the source tree's).
    static std::filesystem::path Assets();
};
