#pragma once

#include <optional>
#include <string>
#include <utility>

#include "platform/app/AppOptions.hpp"

// The command line of rosefall, parsed with CLI11.
class CommandLine {
public:
    struct Result {
        // Set when the program should run.
        std::optional<AppOptions> options;
        // When options is empty: the exit code (0 after --help, 2 for a bad command line)
        // and the text to print (help on stdout, the error on stderr).
        int exitCode = 0;
        std::string message;
    };

    static Result Parse(int argc, const char* const* argv);
    // The page's address options (UrlOptions), parsed as the same command line.
    static Result ParseQuery(const std::string& query);
    // The program's own options: argv natively, the page's address in the browser.
    static Result ParseProgramOptions(int argc, const char* const* argv);
    // "FRAME:FILE" with FRAME a whole number >= 1 and FILE not empty; nullopt otherwise.
    static std::optional<ScreenshotRequest> ParseScreenshot(const std::string& text);
    // "NAME=0" or "NAME=1" with NAME not empty; nullopt otherwise.
    static std::optional<std::pair<std::string, bool>> ParseBuildSetting(const std::string& text);
    // "ACTION=KEY" with a key name KeyFromName knows; the game checks the action.
    static std::optional<std::pair<std::string, KeyCode>> ParseKeyBinding(const std::string& text);
    // "L,T,R,B": four whole numbers of pixels from 0 to 16384; nullopt otherwise.
    static std::optional<SafeAreaInsets> ParseInsets(const std::string& text);
};
