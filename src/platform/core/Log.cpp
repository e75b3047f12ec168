/*
 * Sends each message to up to four places: the current app's counts, the living captures, the
 * console and the file. Captures, loggers and the console switch are shared by the whole process,
 * while counts are looked up through AppContext on each call. Turning the console off or having no
 * file does not affect counts or captures.
 */
#include "platform/core/Log.hpp"

#include <algorithm>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include "platform/core/AppContext.hpp"

namespace {

// The sinks are the process's; the counts are each app's, for its own report.
struct LogState {
    std::vector<LogCapture*> captures;
    std::shared_ptr<spdlog::logger> console;
    std::shared_ptr<spdlog::logger> file;
    bool consoleEnabled = true;
};

struct LogCounts {
    std::array<std::size_t, 3> byLevel{};
};

// Returned by reference, so that Write and ResetCounts change the app's own array. It is indexed
// by the value of LogLevel, so the enum's numbers must stay 0 to 2.
std::array<std::size_t, 3>& Counts() { return AppContext::Current().Get<LogCounts>().byLevel; }

LogState& State() {
    // Built on first use, so a message logged during static initialisation finds it ready.
    static LogState state;
    return state;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
    switch (level) {
    case LogLevel::Info: return spdlog::level::info;
    case LogLevel::Warning: return spdlog::level::warn;
    case LogLevel::Error: return spdlog::level::err;
    }
    return spdlog::level::info;
}

spdlog::logger& Console() {
    auto& state = State();
    if (!state.console) {
        state.console = std::make_shared<spdlog::logger>(
            "rosefall", std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
        state.console->set_pattern("[%l] %v");
    }
    return *state.console;
}

} // namespace

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

void Log::Write(LogLevel level, std::string_view message) {
    auto& state = State();
    Counts()[static_cast<std::size_t>(level)]++;
    for (LogCapture* capture : state.captures) {
        capture->entries.push_back({level, std::string(message)});
    }
    if (state.consoleEnabled) {
        // The message goes in as an argument, not as the format, so braces in it are printed as
        // they stand.
        Console().log(ToSpd(level), "{}", message);
    }
    if (state.file) {
        state.file->log(ToSpd(level), "{}", message);
        // Flushed per message, so that the last lines are not left in the buffer if the process
        // ends abruptly.
        state.file->flush();
    }
}

std::size_t Log::Count(LogLevel level) { return Counts()[static_cast<std::size_t>(level)]; }

void Log::ResetCounts() { Counts() = {}; }

bool Log::SetFile(const std::string& path) {
    auto& state = State();
    // The old logger goes first, so if the new file fails to open, none is set and the error below
    // reaches only the other destinations.
    state.file.reset();
    if (path.empty()) return true;
    try {
        state.file = std::make_shared<spdlog::logger>(
            "rosefall_file", std::make_shared<spdlog::sinks::basic_file_sink_mt>(path, true));
        state.file->set_pattern("[%l] %v");
        return true;
    } catch (const spdlog::spdlog_ex& e) {
        Error(std::string("log file '") + path + "' cannot be opened: " + e.what());
        return false;
    }
}

void Log::SetConsole(bool enabled) { State().consoleEnabled = enabled; }

LogCapture::LogCapture() { State().captures.push_back(this); }

LogCapture::~LogCapture() {
    auto& captures = State().captures;
    // Searches by address, so captures may end in any order.
    captures.erase(std::remove(captures.begin(), captures.end(), this), captures.end());
}

std::vector<std::string> LogCapture::Texts(LogLevel level) const {
    std::vector<std::string> out;
    for (const auto& e : entries) {
        if (e.level == level) out.push_back(e.text);
    }
    return out;
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const { return CountOf(level, text) > 0; }

// Compares whole texts: an entry "disk full: a.txt" does not count for "disk full". Contains
// follows the same rule.
std::size_t LogCapture::CountOf(LogLevel level, std::string_view text) const {
    return static_cast<std::size_t>(std::count_if(entries.begin(), entries.end(), [&](const LogEntry& e) {
        return e.level == level && e.text == text;
    }));
}
