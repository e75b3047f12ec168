#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>

using AnalyticsValue = std::variant<int, float, std::string>;
using AnalyticsParameters = std::map<std::string, AnalyticsValue>;

// One reported event, stamped when it was reported.
struct AnalyticsEvent {
    std::string name;
    AnalyticsParameters parameters;
    // Game time since start (the summed frame steps) and the frame number.
    double time = 0.0;
    std::int64_t frame = 0;
    std::string sessionId;
    // What the app says about the circumstances of every event (the player's consent
    // answer), from Analytics::SetContextProvider at the time of the report.
    AnalyticsParameters context;
};
