#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Extra pad mappings the player keeps in the data folder, one a line in the form SDL's
// own database uses: "<32 hex digits of the pad's id>,<name>,<element>:<input>,...",
// where an element is a place on the pad (a, b, x, y, back, start, dpup, leftx, ...)
// and an input the pad's raw button, axis or hat (b0, a1, -a2, +a3~, h0.4).
// "platform:", "crc:", "hint:" and the "sdk>=:"/"sdk<=:" fields are passed to SDL as
// they are. '#' lines and blank lines are skipped.
//
// Every line is checked before SDL sees it; a bad one is logged as an error
// "<file>:<line>: <reason>" and skipped, and the other lines still apply.
class GamepadMappings {
public:
    static constexpr const char* FileName = "gamepads.txt";
    static constexpr std::uintmax_t MaxFileBytes = 1024 * 1024;
    static constexpr std::size_t MaxLineLength = 4096;

    // The reason a line is no mapping, or "" for a good one.
    static std::string CheckLine(std::string_view line);
    // Adds the file's mappings to SDL's (the subsystem must be started) and returns how
    // many it took. A missing file is no error: most players have none.
    static int LoadFile(const std::string& path);
    // The same for text already read; fileName names it in the errors.
    static int Load(std::string_view text, const std::string& fileName);
};
