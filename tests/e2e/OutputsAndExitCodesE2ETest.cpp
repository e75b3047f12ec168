/*
 * Runs the game once per table row with an output path, input file or data file that puts its
 * error handling to work, and compares the exit code, a part of the printed text and, where named,
 * a file that must exist. A row holds a function instead of fixed arguments, because the paths
 * depend on a folder made fresh inside the test and some rows must first write files there.
 * Replaced assets reach the run through an environment variable, which is process-wide state and
 * so is set and removed around each run.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include <gtest/gtest.h>

#include "GameRun.hpp"

namespace {

namespace fs = std::filesystem;

// A copy of the shipped assets with one data file replaced, for the run's
// ROSEFALL_ASSETS.
std::string AssetsWith(const std::string& folder, const std::string& file, const std::string& text) {
    const fs::path assets = fs::path(folder) / "assets";
    // The path is joined from adjacent literals, so ROSEFALL_E2E_DIR must be a string literal.
    // Without an overwrite option the copy fails on files that already exist, so the folder must
    // not hold an earlier copy.
    fs::copy(ROSEFALL_E2E_DIR "/../../assets", assets, fs::copy_options::recursive);
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // path is handed out.
    std::ofstream(assets / "data" / file, std::ios::trunc) << text;
    return assets.string();
}

// One run that asks for something the game cannot give, or that must be refused.
struct RunCase {
    // Becomes the end of the test's name, so it must be unique in the table and made of letters,
    // digits or underscores.
    const char* name;
    // The arguments, given a fresh folder; may set ROSEFALL_ASSETS through `assets`.
    std::function<std::vector<std::string>(const std::string& folder, std::string& assets)> arguments;
    // In the table, 1 goes with a data folder that cannot be made, 2 with a bad script, 3 with
    // unusable level or pool data and 4 with a report or screenshot that was not delivered.
    int exitCode;
    const char* output;  // a part of what the game prints
    // What must exist afterwards (empty: nothing to check), relative to the folder.
    const char* produced = "";
};

class OutputsAndExitCodes : public ::testing::TestWithParam<RunCase> {};

TEST_P(OutputsAndExitCodes, AreReportedByTheExitCode) {
    const RunCase& c = GetParam();
    const std::string folder = GameRun::FreshFolder("case");
    std::string assets;
    // Must come before the check of assets, which this call may fill in.
    const auto arguments = c.arguments(folder, assets);
    // The game inherits this; removing it after the run keeps the next case off this case's
    // assets.
    if (!assets.empty()) ::setenv("ROSEFALL_ASSETS", assets.c_str(), 1);
    const GameRun run = GameRun::Start(arguments, false);
    ::unsetenv("ROSEFALL_ASSETS");
    EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
    EXPECT_NE(run.output.find(c.output), std::string::npos) << run.output;
    if (*c.produced) {
        EXPECT_TRUE(fs::is_regular_file(fs::path(folder) / c.produced)) << c.produced;
    }
    // Checked for successes and failures alike, and recursively, since a run may have made folders
    // of its own.
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        EXPECT_EQ(entry.path().string().find(".tmp-"), std::string::npos) << "left behind: " << entry.path();
    }
}

// With 30 frames, a screenshot on frame 10 is reached and one on frame 90 is not.
std::vector<std::string> Headless(std::vector<std::string> more) {
    std::vector<std::string> args{"--headless", "--frames", "30", "--seed", "1"};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

INSTANTIATE_TEST_SUITE_P(
    Runs, OutputsAndExitCodes,
    ::testing::Values(
        RunCase{"ReportIntoMissingFolders",
            [](const std::string& f, std::string&) { return Headless({"--report", f + "/a/b/r.json"}); }, 0, "",
            "a/b/r.json"},
        RunCase{"ReportBelowAFile",
            [](const std::string& f, std::string&) {
                std::ofstream(f + "/file") << "x";
                return Headless({"--report", f + "/file/r.json"});
            },
            4, "report '"},
        RunCase{"ReportOntoADevice", [](const std::string&, std::string&) { return Headless({"--report", "/dev/full"}); },
            4, "report '/dev/full' cannot be written: it exists and is not a regular file"},
        RunCase{"ScreenshotOntoAFullDisk",
            [](const std::string&, std::string&) { return Headless({"--screenshot", "10:/dev/full"}); }, 4,
            "screenshot '/dev/full' cannot be written"},
        RunCase{"ScreenshotIntoMissingFolders",
            [](const std::string& f, std::string&) { return Headless({"--screenshot", "10:" + f + "/x/y/s.png"}); }, 0,
            "", "x/y/s.png"},
        RunCase{"ScreenshotAfterTheLastFrame",
            [](const std::string& f, std::string&) { return Headless({"--screenshot", "90:" + f + "/late.png"}); }, 4,
            "of frame 90 was not taken: the run ended after frame 30"},
        RunCase{"ScriptFromADevice",
            [](const std::string&, std::string&) { return Headless({"--script", "/dev/zero"}); }, 2,
            "/dev/zero: is not a regular file"},
        RunCase{"ScriptWithANotANumberTouch",
            [](const std::string& f, std::string&) {
                // Ordering comparisons with NaN are false, so a test for 'below 0 or above 1'
                // alone would let it pass.
                std::ofstream(f + "/nan.script") << "5 touch down 0 nan nan\n";
                return Headless({"--script", f + "/nan.script"});
            },
            2, "nan.script:1: touch point 'nan nan' is not two numbers in 0..1"},
        RunCase{"DataFolderThatIsAFile",
            [](const std::string& f, std::string&) {
                std::ofstream(f + "/notafolder") << "x";
                return Headless({"--data-dir", f + "/notafolder"});
            },
            1, "cannot be created"},
        RunCase{"LevelLengthBeyondADouble",
            [](const std::string& f, std::string& assets) {
                // 1e400 is past the largest double, about 1.8e308.
                assets = AssetsWith(f, "levels.json", R"({"default": {"LevelLength": 1e400}, "special": []})");
                return Headless({});
            },
            3, "levels.json: unusable JSON"},
        RunCase{"PoolSizeThatWraps",
            [](const std::string& f, std::string& assets) {
                // 4294967320 is 2^32 + 24: cut to 32 bits it would become 24, a size within 0 to
                // 1000.
                assets = AssetsWith(f, "pools.json", R"({"pools": [{"name": "TunnelWall0", "size": 4294967320}]})");
                return Headless({});
            },
            3, "pools.json: pools.pools[0]: field 'size': must be a whole number from 0 to 1000, got 4294967320"},
        RunCase{"LocaleNumberBeyondADouble",
            [](const std::string& f, std::string& assets) {
                // AssetsWith replaces a file under data, but this case spoils a locale. The
                // shipped levels.json is therefore copied back, leaving fr.json as the one changed
                // file; the run reports it and still exits 0.
                assets = AssetsWith(f, "levels.json", "");
                fs::copy_file(ROSEFALL_E2E_DIR "/../../assets/data/levels.json", assets + "/data/levels.json",
                              fs::copy_options::overwrite_existing);
                std::ofstream(assets + "/locale/fr.json", std::ios::trunc) << R"({"levels_Level": 1e400})";
                return Headless({"--lang", "fr"});
            },
            0, "fr.json': unusable JSON"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
