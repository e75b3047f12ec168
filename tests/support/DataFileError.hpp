#pragma once

#include <fstream>
#include <optional>
#include <string>

#include "platform/core/DataError.hpp"
#include "support/TempDir.hpp"

// Writes `text` to a fresh file named `fileName`, hands its path to `load` and returns
// the message of the DataError it throws, or nullopt when the file was accepted. The
// path, for checking that the message names it, goes to `path`.
template <class Load>
std::optional<std::string> DataFileError(const TempDir& dir, const std::string& fileName, const std::string& text,
                                         Load load, std::string& path) {
    path = (dir / fileName).string();
    std::ofstream(path) << text;
    try {
        load(path);
    } catch (const DataError& error) {
        return std::string(error.what());
    }
    return std::nullopt;
}
