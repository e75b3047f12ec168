#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/services/AnalyticsSink.hpp"

// Appends each event as one JSON line (name, parameters, time, session, frame,
// context) to <folder>/<file> and flushes it at once, so a crash loses no event that
// was reported. A file that cannot be opened or written logs one error naming it; the
// game goes on without saving events.
class FileAnalyticsSink : public AnalyticsSink {
public:
    static constexpr const char* DefaultFileName = "analytics.jsonl";

    explicit FileAnalyticsSink(const std::filesystem::path& folder, const std::string& fileName = DefaultFileName);
    void Write(const AnalyticsEvent& event) override;

    const std::filesystem::path& Path() const { return path; }
    bool IsOpen() const { return out.is_open() && !failed; }
    // The JSON line written for an event (without the line break).
    static std::string ToJsonLine(const AnalyticsEvent& event);

private:
    void Fail(const std::string& problem);

    std::filesystem::path path;
    std::ofstream out;
    bool failed = false;
};
