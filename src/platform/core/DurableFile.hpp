#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// Writes a whole output file (a report, a screenshot) so that it is either complete or
// not there: the bytes go to a temporary file beside it, are flushed to the disk, and
// the temporary file is then renamed over the target. Missing parent folders are
// created. A target that exists but is not a regular file (a device, a folder) is
// refused rather than replaced.
class DurableFile {
public:
    // False with error set to "'<path>' cannot be written: <reason>".
    static bool Write(const std::filesystem::path& path, std::string_view bytes, std::string& error);
};
