#pragma once

#include <optional>
#include <string>
#include <vector>

// The page's address options as command-line arguments, so the browser build takes
// the same options as the program: "seed=1&autoplay&frames=3000&report" gives
// --seed 1 --autoplay --frames 3000 --report report.json.
//   name        -> --name (a flag)
//   name=value  -> --name value (percent-escapes and '+' decoded in both parts)
//   report      -> --report report.json: in the browser the report goes to the page
//                  and the console, the file only carries it there.
// The values are checked by the command line afterwards, with its own messages.
class UrlOptions {
public:
    static constexpr std::size_t MaxQueryLength = 4096;
    static constexpr const char* BrowserReportFile = "report.json";

    // The arguments (without the program name) of a query string with or without its
    // leading '?'; nullopt with the reason in `error` for a malformed one.
    static std::optional<std::vector<std::string>> ToArguments(const std::string& query, std::string& error);

private:
    static std::optional<std::string> Decode(const std::string& text);
};
