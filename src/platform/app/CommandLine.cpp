/*
 * Turns argument text into either an AppOptions or an exit code with a message. Parse declares the
 * options on a CLI11 app: simple values are written straight into the options, while screenshots,
 * key bindings, build settings, debug lists and insets are collected as text and converted after
 * parsing. The small parsing functions serve as validator first and converter second, so the
 * second pass can rely on their success. A page's query is first rewritten as arguments and then
 * takes the same path through Parse.
 */
#include "platform/app/CommandLine.hpp"

#include <charconv>

#include <CLI/CLI.hpp>

#include "platform/app/UrlOptions.hpp"
#include "platform/services/AdsSettingsFile.hpp"
#ifdef __EMSCRIPTEN__
#include "platform/web/WebPage.hpp"
#endif

namespace {

// A whole number in [min, max], with a message that says so (CLI11's own range checks
// print the limits of a double).
CLI::Validator WholeNumber(long long min, long long max) {
    // The limits are captured by value because the validator runs long after this call has
    // returned.
    return CLI::Validator(
        [min, max](std::string& value) -> std::string {
            long long n = 0;
            const auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
            // from_chars stops at the first character it cannot use, so the pointer check is what
            // refuses '12x'. The error code covers empty text and numbers too large for a long
            // long.
            if (ec != std::errc() || ptr != value.data() + value.size() || n < min || n > max) {
                return "'" + value + "' is not a whole number from " + std::to_string(min) + " to " +
                       std::to_string(max);
            }
            // To CLI11 an empty string means that the value passed.
            return {};
        },
        "INT");
}

} // namespace

std::optional<std::pair<std::string, bool>> CommandLine::ParseBuildSetting(const std::string& text) {
    const std::size_t equals = text.find('=');
    // Exactly one character may follow the '=': 'Foo=1' has its '=' at 3 and a size of 5, so it
    // passes, while 'Foo=' and 'Foo=10' do not. This also keeps the index below in range.
    if (equals == 0 || equals == std::string::npos || equals + 2 != text.size()) return std::nullopt;
    const char value = text[equals + 1];
    if (value != '0' && value != '1') return std::nullopt;
    return std::make_pair(text.substr(0, equals), value == '1');
}

std::optional<std::pair<std::string, KeyCode>> CommandLine::ParseKeyBinding(const std::string& text) {
    const std::size_t equals = text.find('=');
    if (equals == 0 || equals == std::string::npos) return std::nullopt;
    // The text is split at the first '=', so an action name can never contain one; everything
    // after it is taken as the key name.
    const std::optional<KeyCode> key = KeyFromName(std::string_view(text).substr(equals + 1));
    if (!key) return std::nullopt;
    return std::make_pair(text.substr(0, equals), *key);
}

std::optional<ScreenshotRequest> CommandLine::ParseScreenshot(const std::string& text) {
    const std::size_t colon = text.find(':');
    // Only the first colon separates, so the file name may hold more of them: '60:C:/shot.png' is
    // frame 60 and file 'C:/shot.png'.
    if (colon == std::string::npos || colon == 0 || colon + 1 >= text.size()) return std::nullopt;
    std::int64_t frame = 0;
    const char* begin = text.data();
    const char* end = text.data() + colon;
    const auto [ptr, ec] = std::from_chars(begin, end, frame);
    // The number must reach right up to the colon, which refuses '60a:shot.png'.
    if (ec != std::errc() || ptr != end || frame < 1) return std::nullopt;
    return ScreenshotRequest{frame, text.substr(colon + 1)};
}

std::optional<SafeAreaInsets> CommandLine::ParseInsets(const std::string& text) {
    int values[4] = {};
    const char* at = text.data();
    const char* end = text.data() + text.size();
    for (int i = 0; i < 4; ++i) {
        const auto [ptr, ec] = std::from_chars(at, end, values[i]);
        if (ec != std::errc() || values[i] < 0 || values[i] > 16384) return std::nullopt;
        const bool last = i == 3;
        // A comma must follow each of the first three numbers and the end of the text the fourth.
        // '0,44,0,34' passes; '0,44,0' ends where a comma is due, and '0,44,0,34,' has something
        // left over. Testing for the end first keeps *ptr from being read there.
        if (last ? ptr != end : (ptr == end || *ptr != ',')) return std::nullopt;
        at = ptr + 1;
    }
    return SafeAreaInsets{values[0], values[1], values[2], values[3]};
}

namespace {

// The insets must leave some of the window: a safe area of nothing is a typing slip.
std::string CheckInsetsFit(const SafeAreaInsets& insets, int width, int height) {
    // Both comparisons are strict: in a window 1000 wide, insets of 600 and 400 leave zero pixels
    // and are refused. ParseInsets caps each inset at 16384, so the sums cannot overflow.
    if (insets.left + insets.right < width && insets.top + insets.bottom < height) return {};
    return "rosefall: --safe-area: the insets " + std::to_string(insets.left) + "," + std::to_string(insets.top) + "," +
           std::to_string(insets.right) + "," + std::to_string(insets.bottom) + " leave nothing of a " +
           std::to_string(width) + " x " + std::to_string(height) + " window";
}

} // namespace

CommandLine::Result CommandLine::Parse(int argc, const char* const* argv) {
    // CLI11 keeps references to `o` and to the local strings and vectors below and writes to them
    // during app.parse, so they must all outlive that call. An option that is not given leaves its
    // default in `o`.
    AppOptions o;
    CLI::App app{"Rosefall: fall through the tunnel, gather roses, dodge the cards.", "rosefall"};
    std::vector<std::string> shots;

    app.add_flag("--headless", o.headless, "Run without a window or audio device, as fast as possible");
    app.add_option("--frames", o.frames, "Game frames to run (headless default 600)")->check(WholeNumber(1, 1000000000));
    // The option's pointer is kept so that its count can tell, after parsing, whether a seed was
    // given, whatever its value.
    auto* seed = app.add_option("--seed", o.seed, "Seed of the random generator")->check(WholeNumber(0, 4294967295LL));
    app.add_option("--script", o.script, "Input script to play (see README, Scripts)")->check(CLI::ExistingFile);
    app.add_option("--report", o.report, "Write a JSON report to this file at exit");
    app.add_option("--timings", o.timings, "Write every presented frame's phase times (ms) to this CSV file");
    // An option bound to a vector would otherwise take several values in a row. Here each use
    // takes one value and take_all keeps the values of repeated uses; --key, --debug and
    // --build-setting work the same way.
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
    std::string insets;
    app.add_option("--safe-area", insets,
                   "L,T,R,B: simulate a notch: the safe area's insets in pixels from the window's left, top, right "
                   "and bottom edges")
        ->check(CLI::Validator(
            [](std::string& value) -> std::string {
                return ParseInsets(value) ? std::string()
                                          : "'" + value + "' is not L,T,R,B (four whole numbers of pixels, 0 to 16384)";
            },
            "L,T,R,B"));
    app.add_option("--scene", o.scene, "Scene to start with");
    app.add_flag("--autoplay", o.autoplay, "Let the built-in player play");
    app.add_flag("--no-flash", o.noFlash, "No screen flash when a card hits (this run only)");
    app.add_flag("--no-shake", o.noShake, "No camera shake (this run only)");
    app.add_flag("--reduced-motion", o.reducedMotion,
                 "Reduced motion: no shake, no flash, no motion blur, gentler popups (this run only)");
    // The value is compared as text, so '085' is refused although it is the same number as 85.
    app.add_option("--game-speed", o.gameSpeed, "100, 85 or 70: the game speed in percent (this run only)")
        ->check(CLI::Validator(
            [](std::string& value) -> std::string {
                return value == "100" || value == "85" || value == "70"
                           ? std::string()
                           : "'" + value + "' is not a game speed (100, 85 or 70)";
            },
            "PERCENT"));
    app.add_option("--replay", o.replay, "Play back a recorded level and check that it ends as recorded")
        ->check(CLI::ExistingFile);
    app.add_flag("--no-statistics", o.noStatistics,
                 "This run's levels count for nothing: no statistics, no replays saved");
    app.add_flag("--colour-blind-palette", o.colourBlindPalette,
                 "Items with bolder outlines and marks, told apart without colour (this run only)");
    app.add_option("--sound-volume", o.soundVolume, "Effects volume 0..100 (this run, until changed in the game)")
        ->check(WholeNumber(0, 100));
    app.add_option("--music-volume", o.musicVolume, "Music volume 0..100 (this run, until changed in the game)")
        ->check(WholeNumber(0, 100));
    app.add_flag("--no-sound", o.noSound, "Sound effects off (this run, until changed in the game)");
    app.add_flag("--no-music", o.noMusic, "Music off (this run, until changed in the game)");
    app.add_flag("--tap-to-steer", o.tapToSteer,
                 "A tap on a half steers that way until the next tap (this run, until changed in the game)");
    std::vector<std::string> keys;
    app.add_option("--key", keys,
                   "ACTION=KEY: bind a key for this run (steerLeft, steerRight, combo, pause; e.g. steerLeft=A)")
        ->take_all()
        ->allow_extra_args(false)
        ->check(CLI::Validator(
            [](std::string& value) -> std::string {
                return ParseKeyBinding(value) ? std::string()
                                              : "'" + value + "' is not ACTION=KEY with a key name such as A, Left, F5";
            },
            "ACTION=KEY"));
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

    app.add_option("--ads", o.ads, "fill=F,delay=S,length=S: the ad network's fill chance, load delay and video length")
        ->check(CLI::Validator(
            [](std::string& value) -> std::string {
                // The overrides are applied to throwaway settings just to obtain the error; what
                // is kept in `o.ads` is the text.
                AdsSdkSettings settings;
                std::string error;
                return AdsSettingsFile::ApplyOverrides(value, settings, error) ? std::string() : error;
            },
            "fill=F,delay=S,length=S"));
    std::vector<std::string> buildSettings;
    app.add_option("--build-setting", buildSettings, "NAME=0|1: a developer switch (repeatable)")
        ->take_all()
        ->allow_extra_args(false)
        ->check(CLI::Validator(
            [](std::string& value) -> std::string {
                return ParseBuildSetting(value) ? std::string() : "'" + value + "' is not NAME=0 or NAME=1";
            },
            "NAME=0|1"));

    Result result;
    try {
        // CLI11 reports --help by throwing as well. CallForHelp derives from ParseError, so its
        // handler must come first, or asking for help would end with exit code 2.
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
    // The dereferences here are valid because each string has passed the same function in its
    // validator. If a validator is loosened, these lines need a check of their own.
    for (const std::string& s : shots) o.screenshots.push_back(*ParseScreenshot(s));
    for (const std::string& setting : buildSettings) o.buildSettings.push_back(*ParseBuildSetting(setting));
    for (const std::string& key : keys) o.keys.push_back(*ParseKeyBinding(key));
    if (!insets.empty()) o.safeArea = *ParseInsets(insets);
    // This check waits until parsing is over because --width and --height may follow --safe-area
    // on the line. It needs the final size, given or default.
    if (std::string error = CheckInsetsFit(o.safeArea, o.width, o.height); !error.empty()) {
        result.exitCode = 2;
        result.message = std::move(error);
        return result;
    }
    std::string unused;
    // The lists are merged, so two uses of --debug with one name each equal one use with both
    // names. The error text is ignored since the validator has already refused bad lists.
    for (const std::string& list : debugLists) o.debug |= *DebugSwitches::Parse(list, unused);
    // Only slashes, backslashes and dots are refused: 'pt-BR' passes, '../fr' and 'en.json' do
    // not. Whether such a language exists is not decided here, and an empty code skips the check.
    if (!o.lang.empty() && o.lang.find_first_of("/\\.") != std::string::npos) {
        result.exitCode = 2;
        result.message = "rosefall: --lang: '" + o.lang + "' is not a language code (e.g. en, fr, pt-BR)";
        return result;
    }
    // The options are set only after the last check, so a caller never receives them together with
    // an error.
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
    // CLI11 takes the first entry as the program's name and does not parse it, so the page's
    // options have to start at index 1.
    std::vector<const char*> argv{"rosefall"};
    // These pointers borrow the text in `arguments`, which must stay alive and unchanged until
    // Parse returns.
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
