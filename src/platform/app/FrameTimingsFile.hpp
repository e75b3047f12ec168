#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/app/FrameTimings.hpp"

// The --timings CSV: a header, then one line per presented frame with the game frame
// it showed, each phase's milliseconds, their total, the sprites rasterised while
// drawing it (SVG pictures made into textures) and the text textures it made:
//   frame,input,contacts,update,tweens,main_thread,end_of_frame,render,present,total,rasters,texts
//   1,0.012,0.004,3.510,0.020,0.001,0.002,4.900,0.300,8.749,0,0
// Lines go through the stream's buffer, so a frame costs one formatted write and no
// allocation.
class FrameTimingsFile {
public:
    // nullptr, with the reason in `error`, when the file cannot be created.
    static std::unique_ptr<FrameTimingsFile> Open(const std::string& path, std::string& error);

    // False once a write failed (the disk filled up...); the caller reports it once.
    // What a presented frame made besides its drawing.
    struct Made {
        std::uint64_t rasters = 0;
        std::uint64_t texts = 0;
    };
    bool Write(std::int64_t frame, const FrameTimings::Sample& sample, Made made);
    // Flushes and closes; false when anything was lost.
    bool Close();
    const std::string& Path() const { return path; }

private:
    struct FileCloser {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    FrameTimingsFile(std::string path, std::FILE* file) : path(std::move(path)), file(file) {}

    std::string path;
    std::unique_ptr<std::FILE, FileCloser> file;
    bool ok = true;
};
