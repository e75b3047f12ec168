#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Reads a whole file that came from outside (data, locale, script, sprite) with the
// checks every such read needs: it must be a regular file (a device or a pipe could
// block or never end) and at most maxBytes long (it is read in full into memory).
class TextFile {
public:
    // The file's bytes, or nullopt with error set to "<path>: <problem>".
    static std::optional<std::string> Read(const std::string& path, std::uintmax_t maxBytes, std::string& error);
};
