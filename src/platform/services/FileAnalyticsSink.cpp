/*
 * Turns events into lines of JSON and appends them to a file the sink holds open. A stream error
 * in the constructor or in Write leads to Fail, whose flag makes later writes return at once.
 */
#include "platform/services/FileAnalyticsSink.hpp"

#include <nlohmann/json.hpp>

#include "platform/core/Log.hpp"

FileAnalyticsSink::FileAnalyticsSink(const std::filesystem::path& folder, const std::string& fileName)
    : path(folder / fileName) {
    // Passing an error code selects the overload that reports failure without a filesystem
    // exception; a folder that could not be made shows up as the open failing below.
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    out.open(path, std::ios::out | std::ios::app | std::ios::binary);
    if (!out) Fail("cannot be opened");
}

namespace {

nlohmann::ordered_json ToJson(const AnalyticsParameters& parameters) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const auto& [key, value] : parameters) {
        // Each value keeps its own type: the int 3 is written as a number, the text "3" in quotes.
        std::visit([&, &key = key](const auto& v) { out[key] = v; }, value);
    }
    return out;
}

} // namespace

std::string FileAnalyticsSink::ToJsonLine(const AnalyticsEvent& event) {
    // ordered_json keeps the fields in the order given here, where nlohmann's plain json would
    // sort them by name.
    nlohmann::ordered_json line = {{"name", event.name},
                                   {"parameters", ToJson(event.parameters)},
                                   {"time", event.time},
                                   {"session", event.sessionId},
                                   {"frame", event.frame},
                                   {"context", ToJson(event.context)}};
    // Texts come from game code and may hold broken UTF-8: replace, never throw.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void FileAnalyticsSink::Write(const AnalyticsEvent& event) {
    if (failed) return;
    out << ToJsonLine(event) << '\n';
    out.flush();
    if (!out) Fail("cannot be written");
}

void FileAnalyticsSink::Fail(const std::string& problem) {
    failed = true;
    Log::Error("analytics file '" + path.string() + "' " + problem + "; events of this run are not saved");
}
