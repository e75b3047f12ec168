#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

// The JSON report written at exit (--report FILE; README, "Headless report"):
//   {"frames", "seconds", "scene", "screen": {"width", "height"},
//    "log": {"info", "warning", "error"}, ...sections}
// The application adds "frameTimes" (its drawn frames' times) to what Build returns.
// The game adds its own sections ("state", "level", "score", ...) by registering a named
// provider; providers run when the report is built, in registration order. A provider
// that throws is reported as {"error": "..."} in its section instead of losing the report.
class Report {
public:
    using Provider = std::function<nlohmann::json()>;

    // Registers (or replaces) the section `name`. The base keys cannot be replaced.
    static void AddSection(const std::string& name, Provider provider);
    static void RemoveSection(const std::string& name);
    static void ClearSections();

    // frames: game frames run; seconds: game time they covered.
    static nlohmann::json Build(std::int64_t frames, double seconds);
    // Writes the report (pretty-printed) to path, whole or not at all (DurableFile);
    // false with the reason in error.
    static bool Write(const std::string& path, const nlohmann::json& report, std::string& error);

private:
    static std::vector<std::pair<std::string, Provider>>& Sections();
};
