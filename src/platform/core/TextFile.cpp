/*
 * Reads a regular file into a string up to a byte cap, reporting failure through an empty optional
 * and a message in error.
 */
#include "platform/core/TextFile.hpp"

#include <filesystem>
#include <fstream>

std::optional<std::string> TextFile::Read(const std::string& path, std::uintmax_t maxBytes, std::string& error) {
    std::error_code code;
    const auto status = std::filesystem::status(path, code);
    if (code || !std::filesystem::exists(status)) {
        error = path + ": cannot be opened (missing or unreadable)";
        return std::nullopt;
    }
    if (!std::filesystem::is_regular_file(status)) {
        error = path + ": is not a regular file";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be opened (missing or unreadable)";
        return std::nullopt;
    }
    // Read in pieces and stop past the cap rather than trusting the size on disk, which a
    // growing file can outrun.
    std::string text;
    char piece[64 * 1024];
    // A short last read sets failbit but still delivers bytes, which the gcount test keeps. A
    // 70000-byte file gives 65536 bytes, then 4464, then none, which ends the loop.
    while (in.read(piece, sizeof piece) || in.gcount() > 0) {
        text.append(piece, static_cast<std::size_t>(in.gcount()));
        if (text.size() > maxBytes) {
            error = path + ": is larger than " + std::to_string(maxBytes) + " bytes";
            return std::nullopt;
        }
    }
    // Reaching the end of the file also sets failbit, so only badbit counts as a read error.
    if (in.bad()) {
        error = path + ": cannot be read";
        return std::nullopt;
    }
    return text;
}
