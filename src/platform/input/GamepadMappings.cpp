/*
 * Takes pad mappings from text, one line at a time, and passes the well-formed ones to SDL.
 * LoadFile reads the file and gives its text to Load, which trims each line and has CheckLine
 * split it at the commas; CheckField then judges each part. A check answers with a reason, and an
 * empty string means it passed. The count returned covers just the lines SDL took.
 */
#include "platform/input/GamepadMappings.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <system_error>

#include <SDL.h>

#include "platform/core/Log.hpp"
#include "platform/core/TextFile.hpp"

namespace {

// Compared exactly, so an element in upper case is unknown.
constexpr std::array<std::string_view, 27> Elements = {
    "a",         "b",          "x",          "y",          "back",          "guide",        "start",
    "leftstick", "rightstick", "leftshoulder", "rightshoulder", "dpup",     "dpdown",       "dpleft",
    "dpright",   "misc1",      "paddle1",    "paddle2",    "paddle3",       "paddle4",      "touchpad",
    "leftx",     "lefty",      "rightx",     "righty",     "lefttrigger",   "righttrigger"};

// Fields SDL reads itself and whose value is free text.
constexpr std::array<std::string_view, 5> FreeFields = {"platform", "crc", "hint", "sdk>=", "sdk<="};

// Keeps a long broken line from filling the log: 41 characters are shown as 40 and dots.
constexpr std::size_t QuoteLimit = 40;

std::string Quote(std::string_view text) {
    if (text.size() <= QuoteLimit) return "'" + std::string(text) + "'";
    return "'" + std::string(text.substr(0, QuoteLimit)) + "...'";
}

// One to three digits, so 0 to 999. Whether the pad has an input of that number is not checked.
bool Digits(std::string_view text) {
    return !text.empty() && text.size() <= 3 &&
           std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

// b<n>, a<n> (with an optional +/- half and a trailing ~ for an inverted axis), h<n>.<mask>.
bool IsInput(std::string_view input) {
    // "+a3~" loses its sign and its tilde and leaves "a3": kind 'a', number "3".
    if (!input.empty() && (input.front() == '+' || input.front() == '-')) input.remove_prefix(1);
    if (!input.empty() && input.back() == '~') input.remove_suffix(1);
    // An input needs a kind and at least one more character; this also guards front() on empty
    // text.
    if (input.size() < 2) return false;
    const char kind = input.front();
    const std::string_view rest = input.substr(1);
    if (kind == 'a' || kind == 'b') return Digits(rest);
    if (kind != 'h') return false;
    const std::size_t dot = rest.find('.');
    // "h0.4" splits into "0" and "4". Both halves must be digits, so "h0." fails.
    return dot != std::string_view::npos && Digits(rest.substr(0, dot)) && Digits(rest.substr(dot + 1));
}

std::string CheckField(std::string_view field) {
    const std::size_t colon = field.find(':');
    // Split at the first colon, so free text may hold more of them. Refusing an empty element also
    // makes front() below valid.
    if (colon == std::string_view::npos || colon == 0) return "field " + Quote(field) + " is not '<element>:<input>'";
    std::string_view element = field.substr(0, colon);
    const std::string_view input = field.substr(colon + 1);
    if (std::find(FreeFields.begin(), FreeFields.end(), element) != FreeFields.end()) return {};
    // "+leftx:", "-lefty:": half an axis.
    if (element.front() == '+' || element.front() == '-') element.remove_prefix(1);
    // A lone sign has become an empty element by now and is refused here as unknown.
    if (std::find(Elements.begin(), Elements.end(), element) == Elements.end())
        return "unknown element " + Quote(element) + " (a, b, x, y, back, start, dpup, leftx, ...)";
    if (!IsInput(input)) return "element '" + std::string(element) + "' has input " + Quote(input) +
                                " (expected b<n>, a<n> or h<n>.<mask>)";
    return {};
}

} // namespace

// Checks form only: the id, a name that is not empty, and at least one real element. An element
// given twice is not noticed.
std::string GamepadMappings::CheckLine(std::string_view line) {
    if (line.size() > MaxLineLength) return "the line is longer than " + std::to_string(MaxLineLength) + " characters";
    const std::size_t first = line.find(',');
    if (first == std::string_view::npos) return "expected '<id>,<name>,<element>:<input>,...'";
    const std::string_view id = line.substr(0, first);
    if (id.size() != 32 || !std::all_of(id.begin(), id.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); }))
        return "the id " + Quote(id) + " is not 32 hex digits";
    const std::size_t second = line.find(',', first + 1);
    if (second == std::string_view::npos) return "the pad has a name but no elements";
    if (second == first + 1) return "the name is empty";
    std::size_t pos = second + 1;
    int inputs = 0;
    while (pos < line.size()) {
        std::size_t end = line.find(',', pos);
        if (end == std::string_view::npos) end = line.size();
        const std::string_view field = line.substr(pos, end - pos);
        // May step past the end of the line, which ends the loop.
        pos = end + 1;
        // SDL's own lines end with a comma.
        if (field.empty()) continue;
        if (std::string reason = CheckField(field); !reason.empty()) return reason;
        const std::string_view element = field.substr(0, field.find(':'));
        // CheckField has proved there is a colon. Free fields do not count, so
        // "<id>,<name>,platform:x" is still a pad without elements.
        if (std::find(FreeFields.begin(), FreeFields.end(), element) == FreeFields.end()) ++inputs;
    }
    if (inputs == 0) return "the pad has no elements";
    return {};
}

int GamepadMappings::Load(std::string_view text, const std::string& fileName) {
    int added = 0;
    int lineNumber = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        // The last line may lack a newline.
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        // Counted before blank and '#' lines are skipped, so the number in an error matches the
        // file. The trimming below also removes the carriage return of CRLF line ends.
        ++lineNumber;
        while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.remove_suffix(1);
        while (!line.empty() && std::isspace(static_cast<unsigned char>(line.front()))) line.remove_prefix(1);
        if (line.empty() || line.front() == '#') continue;
        const std::string where = fileName + ":" + std::to_string(lineNumber) + ": ";
        if (std::string reason = CheckLine(line); !reason.empty()) {
            Log::Error(where + reason);
            continue;
        }
        // The view is not null-terminated, hence the string. SDL answers 1 for a new mapping and 0
        // for one it updated; both count as added.
        if (SDL_GameControllerAddMapping(std::string(line).c_str()) < 0) {
            Log::Error(where + "SDL refused the mapping: " + SDL_GetError());
            continue;
        }
        ++added;
    }
    return added;
}

int GamepadMappings::LoadFile(const std::string& path) {
    std::error_code error;
    // The error_code form does not throw; a path that cannot be looked up is treated like a
    // missing file.
    if (!std::filesystem::exists(path, error)) return 0;
    std::string reason;
    const auto text = TextFile::Read(path, MaxFileBytes, reason);
    if (!text) {
        Log::Error(reason);
        return 0;
    }
    const int added = Load(*text, path);
    Log::Info("gamepad mappings: " + std::to_string(added) + " from " + path);
    return added;
}
