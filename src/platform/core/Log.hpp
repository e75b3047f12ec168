#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

// The engine's log: three levels over spdlog. Every message is also counted by level
// (the headless report shows the counts) and handed to any attached LogCapture.
class Log {
public:
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // Messages the current app (AppContext) wrote since it started (or since
    // ResetCounts), by level.
    static std::size_t Count(LogLevel level);
    static void ResetCounts();

    // Also writes every message, one a line, to this file; an empty path stops it.
    // Returns false (and logs an error) when the file cannot be opened.
    static bool SetFile(const std::string& path);
    // Console output on or off (tests and headless runs keep the console quiet).
    static void SetConsole(bool enabled);
};

struct LogEntry {
    LogLevel level;
    std::string text;
};

// Records every message while it lives, so tests can assert exact log texts.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return entries; }
    std::vector<std::string> Texts(LogLevel level) const;
    bool Contains(LogLevel level, std::string_view text) const;
    std::size_t CountOf(LogLevel level, std::string_view text) const;
    void Clear() { entries.clear(); }

private:
    friend class Log;
    std::vector<LogEntry> entries;
};
