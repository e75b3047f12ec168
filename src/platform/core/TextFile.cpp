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
    // Read up to one byte past the cap rather than trusting the size on disk, which a
    // growing file can outrun.
    std::string text(static_cast<std::size_t>(maxBytes) + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (in.bad()) {
        error = path + ": cannot be read";
        return std::nullopt;
    }
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > maxBytes) {
        error = path + ": is larger than " + std::to_string(maxBytes) + " bytes";
        return std::nullopt;
    }
    return text;
}
