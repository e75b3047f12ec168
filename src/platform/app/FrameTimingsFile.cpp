/*
 * Writes frame timings as CSV and remembers the first failure in ok. Open writes the header, Write
 * adds lines, and Close reports whether everything got through.
 */
#include "platform/app/FrameTimingsFile.hpp"

#include <cerrno>
#include <cstring>

std::unique_ptr<FrameTimingsFile> FrameTimingsFile::Open(const std::string& path, std::string& error) {
    // Replaces an existing file; binary mode keeps the line ends as plain "\n".
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = "timings '" + path + "' cannot be written: " + std::strerror(errno);
        return nullptr;
    }
    std::unique_ptr<FrameTimingsFile> out(new FrameTimingsFile(path, file));
    std::string header = "frame";
    for (std::size_t i = 0; i < FramePhaseCount; ++i) {
        std::string name(FrameTimings::Name(static_cast<FramePhase>(i)));
        // "main thread" becomes the column main_thread.
        for (char& c : name) c = c == ' ' ? '_' : c;
        header += "," + name;
    }
    header += ",total,rasters,texts\n";
    out->ok = std::fputs(header.c_str(), file) >= 0;
    return out;
}

bool FrameTimingsFile::Write(std::int64_t frame, const FrameTimings::Sample& s, Made made) {
    // After one failure nothing more is written, so no later line can follow a gap.
    if (!ok) return false;
    static_assert(FramePhaseCount == 8, "one %.3f per phase below");
    ok = std::fprintf(file.get(), "%lld,%.3f,%.3f,%.3f,%.3f,%.3f,%.3f,%.3f,%.3f,%.3f,%llu,%llu\n",
                      static_cast<long long>(frame), s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7],
                      FrameTimings::Total(s), static_cast<unsigned long long>(made.rasters),
                      static_cast<unsigned long long>(made.texts)) > 0;
    return ok;
}

bool FrameTimingsFile::Close() {
    if (!file) return ok;
    ok = std::fflush(file.get()) == 0 && ok;
    // Releasing first keeps the deleter from closing the stream again. A second Close just returns
    // ok.
    ok = std::fclose(file.release()) == 0 && ok;
    return ok;
}
