#include "platform/app/CommandLine.hpp"

#include <charconv>

#include <CLI/CLI.hpp>

#include "platform/app/UrlOptions.hpp"
#ifdef __EMSCRIPTEN__
#include "platform/web/WebPage.hpp"
#endif

namespace {

// A whole number in [min, max], with a message that says so (CLI11's own range checks
// print the limits of a double).
CLI::Validator WholeNumber(long long min, long long max) {
    return CLI::Validator(
        [min, max](std::string& value) -> std::string {
            long long n = 0;
            const auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
            if (ec != std::errc() || ptr != value.data() + value.size() || n < min || n > max) {
                return "'" + value + "' is not a whole number from " + std::to_string(min) + " to " +
                       std::to_string(max);
            }
            return {};
        },
        "INT");
}

} // namespace

std::optional<ScreenshotRequest> CommandLine::ParseScreenshot(const std::string& text) {
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 >= text.size()) return std::nullopt;
    std::int64_t frame = 0;
    const char* begin = text.data();
    const char* end = text.data() + colon;
    const auto [ptr, ec] = std::from_chars(begin, end, frame);
    if (ec != std::errc() || ptr != end || frame < 1) return std::nullopt;
    return ScreenshotRequest{frame, text.substr(colon + 1)};
}

CommandLine::Result CommandLine::Parse(int argc, const char* const* argv) {
    AppOptions o;
    CLI::App app{"Rosefall: fall through the tunnel, gather roses, dodge the cards.", "rosefall"};
    std::vector<std::string> shots;

    app.add_flag("--headless", o.headless, "Run without a window or audio device, as fast as possible");
    app.add_option("--frames", o.frames, "Game frames to run (headless default 600)")->check(WholeNumber(1, 1000000000));
    auto* seed = app.add_option("--seed", o.seed, "Seed of the random generator")->check(WholeNumber(0, 4294967295LL));
    app.add_option("--script", o.script, "Input script to play (see README, Scripts)")->check(CLI::ExistingFile);
    app.add_option("--report", o.report, "Write a JSON report to this file at exit");
    app.add_option("--screenshot", shots, "FRAME:FILE: save a PNG after that frame (repeatable)")
        ->take_all()
        ->allow_extra_args(false)
        ->check(CLI::Validator(
            [](std::string& value) -> std::string {
                return ParseScreenshot(value) ? std::string()
                                              : "'" + value + "' is not FRAME:FILE (e.g. 60:shot.png, FRAME >= 1)";
            },
            "FRAME:FILE"));
    app.add_option("--data-dir", o.dataDir, "Folder for preferences and analytics");
    app.add_option("--lang", o.lang, "Language code, e.g. en, fr");
    app.add_option("--log", o.log, "Also write the log to this file");
    app.add_option("--width", o.width, "Window width in pixels")->check(WholeNumber(64, 16384));
    app.add_option("--height", o.height, "Window height in pixels")->check(WholeNumber(64, 16384));
    app.add_flag("--fullscreen", o.fullscreen, "Fullscreen window");
    app.add_option("--scene", o.scene, "Scene to start with");
    app.add_flag("--autoplay", o.autoplay, "Let the built-in player play");
    std::vector<std::string> debugLists;
    app.add_option("--debug", debugLists,
                   "NAME[,NAME]: developer overlay switches on at start (" + DebugSwitches::NameList() +
                       "); F1, F2, F3 toggle them")
        ->take_all()
        ->allow_extra_args(false)
        ->check(CLI::Validator(
            [](std::string& value) -> std::string {
                std::string error;
                return DebugSwitches::Parse(value, error) ? std::string() : error;
            },
            "NAME[,NAME]"));

    Result result;
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        result.exitCode = 0;
        result.message = app.help();
        return result;
    } catch (const CLI::ParseError& e) {
        result.exitCode = 2;
        result.message = std::string("rosefall: ") + e.what() + "\nRun with --help for the options.";
        return result;
    }
    o.seedGiven = seed->count() > 0;
    for (const std::string& s : shots) o.screenshots.push_back(*ParseScreenshot(s));
    std::string unused;
    for (const std::string& list : debugLists) o.debug |= *DebugSwitches::Parse(list, unused);
    if (!o.lang.empty() && o.lang.find_first_of("/\\.") != std::string::npos) {
        result.exitCode = 2;
        result.message = "rosefall: --lang: '" + o.lang + "' is not a language code (e.g. en, fr, pt-BR)";
        return result;
    }
    result.options = std::move(o);
    return result;
}

CommandLine::Result CommandLine::ParseQuery(const std::string& query) {
    std::string error;
    const auto arguments = UrlOptions::ToArguments(query, error);
    if (!arguments) {
        Result result;
        result.exitCode = 2;
        result.message = "rosefall: " + error;
        return result;
    }
    std::vector<const char*> argv{"rosefall"};
    for (const std::string& argument : *arguments) argv.push_back(argument.c_str());
    return Parse(static_cast<int>(argv.size()), argv.data());
}

CommandLine::Result CommandLine::ParseProgramOptions(int argc, const char* const* argv) {
#ifdef __EMSCRIPTEN__
    (void)argc;
    (void)argv;
    return ParseQuery(WebPage::QueryString());
#else
    return Parse(argc, argv);
#endif
}
