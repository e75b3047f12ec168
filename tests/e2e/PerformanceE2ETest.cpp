#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/resource.h>

#include <gtest/gtest.h>

#include "GameRun.hpp"

namespace {

std::vector<std::string> Lines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The rasters and texts columns of every frame of a timings file (the last two).
std::vector<std::pair<long, long>> MadeByFrame(const std::string& csv) {
    const auto lines = Lines(csv);
    std::vector<std::pair<long, long>> made;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::size_t texts = lines[i].rfind(',');
        const std::size_t rasters = lines[i].rfind(',', texts - 1);
        made.emplace_back(std::stol(lines[i].substr(rasters + 1, texts - rasters - 1)),
                          std::stol(lines[i].substr(texts + 1)));
    }
    return made;
}

// The frame that rasterises most: a level's warm-up.
std::size_t WarmUpFrame(const std::vector<std::pair<long, long>>& made) {
    std::size_t warmUp = 0;
    for (std::size_t i = 0; i < made.size(); ++i) {
        if (made[i].first > made[warmUp].first) warmUp = i;
    }
    return warmUp;
}

TEST(PerformanceE2E, TimingsFileHasALinePerPresentedFrameAndTheReportSummarisesThem) {
    const std::string csv = GameRun::FreshFolder("timings") + "/t.csv";
    const GameRun run = GameRun::Start({"--headless", "--frames", "120", "--seed", "1", "--timings", csv});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto lines = Lines(csv);
    ASSERT_EQ(lines.size(), 121u) << "a header and 120 frames";
    EXPECT_EQ(lines[0], "frame,input,contacts,update,tweens,main_thread,end_of_frame,render,present,total,rasters,texts");
    EXPECT_EQ(lines[1].rfind("1,", 0), 0u) << lines[1];
    EXPECT_EQ(lines[120].rfind("120,", 0), 0u) << lines[120];

    const auto& times = run.report["frameTimes"];
    ASSERT_TRUE(times.is_object()) << run.report.dump(2);
    EXPECT_EQ(times["frames"], 120);
    const double p50 = times["p50Ms"], p90 = times["p90Ms"], p99 = times["p99Ms"], max = times["maxMs"];
    EXPECT_GT(times["meanMs"].get<double>(), 0.0);
    EXPECT_LE(p50, p90);
    EXPECT_LE(p90, p99);
    EXPECT_LE(p99, max);
    EXPECT_LE(times["meanMs"].get<double>(), max);
}

// Everything a level can show is made when it is prepared: the pictures (effects that grow
// from nothing at every size on the way, a combo button's other offers) and the glyphs the
// counting score, floating scores, multiplier and offers' captions draw from. Once it
// plays, no frame rasterises a picture or makes a text texture.
TEST(PerformanceE2E, APlayedLevelMakesNoTextureAfterItsWarmUp) {
    const std::string csv = GameRun::FreshFolder("texts") + "/t.csv";
    const GameRun run =
        GameRun::Start({"--headless", "--scene", "Game", "--autoplay", "--frames", "2400", "--seed", "1", "--timings", csv});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto lines = Lines(csv);
    ASSERT_EQ(lines.size(), 2401u);
    const std::vector<std::pair<long, long>> madeByFrame = MadeByFrame(csv);
    const std::size_t warmUp = WarmUpFrame(madeByFrame);
    ASSERT_GT(madeByFrame[warmUp].first, 20) << "no level was prepared";
    ASSERT_LT(warmUp + 1000, madeByFrame.size()) << "the level must play on for a while";
    for (std::size_t i = warmUp + 1; i < madeByFrame.size(); ++i) {
        EXPECT_EQ(madeByFrame[i].first, 0) << "frame " << i + 1 << " rasterised pictures";
        EXPECT_EQ(madeByFrame[i].second, 0) << "frame " << i + 1 << " made text textures";
    }
}

// The rasters column of every frame of a timings file.
std::vector<long> RastersByFrame(const std::string& csv) {
    std::vector<long> rasters;
    for (const auto& [pictures, texts] : MadeByFrame(csv)) rasters.push_back(pictures);
    return rasters;
}

// The popups play opens have their texts ready: the pause popup's captions and level are
// made with the level's warm-up and held, and so are the completed popup's button and
// title; its score and best draw from glyphs made then. Opening them makes no text.
TEST(PerformanceE2E, ThePopupsOfPlayOpenWithoutMakingATextTexture) {
    const std::string csv = GameRun::FreshFolder("popup-texts") + "/t.csv";
    // The README's walk up to its completed level's popup, paused on the way.
    const GameRun run = GameRun::Start({"--headless", "--scene", "Game", "--frames", "2680", "--seed", "1", "--script",
                                        std::string(ROSEFALL_E2E_DIR) + "/walk.script", "--timings", csv});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_EQ(run.report["popups"], nlohmann::json::array({"LevelCompletedPopup"})) << "the walk ends on its result";
    const std::vector<std::pair<long, long>> made = MadeByFrame(csv);
    ASSERT_EQ(made.size(), 2680u);
    const std::size_t warmUp = WarmUpFrame(made);
    ASSERT_GT(made[warmUp].first, 20) << "no level was prepared";
    for (std::size_t i = warmUp + 1; i < made.size(); ++i) {
        EXPECT_EQ(made[i].second, 0) << "frame " << i + 1 << " made text textures";
    }
}

// The pictures of what is shown only now and then (the settings, the tutorial's pages)
// are made on a worker while the screen or popup that leads there is open, so opening
// them, from the main screen or over a paused level, and going back rasterises nothing
// on the drawing thread: only the first frame and the level's warm-up do.
TEST(PerformanceE2E, OpeningTheSettingsAndTheTutorialRasterisesNothingWhenTheyOpen) {
    const std::string script = GameRun::WriteScript(
        "menus", {"30 click SettingsButton", "120 click SettingsBackButton", "200 click PlayButton",
                  "263 click TutorialButton", "324 click TutorialButton", "600 click PauseButton",
                  "700 click PauseSettingsButton", "800 click SettingsBackButton", "900 click ResumeButton",
                  "1000 click PauseButton", "1100 click PauseSettingsButton", "1200 click SettingsBackButton",
                  "1300 click ResumeButton"});
    const std::string csv = GameRun::FreshFolder("menus") + "/t.csv";
    const GameRun run = GameRun::Start(
        {"--headless", "--scene", "Game", "--frames", "1400", "--seed", "1", "--script", script, "--timings", csv});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("warning"), std::string::npos) << "every click landed:\n" << run.output;
    const std::vector<long> rasters = RastersByFrame(csv);
    ASSERT_EQ(rasters.size(), 1400u);
    const std::size_t warmUp = static_cast<std::size_t>(std::max_element(rasters.begin(), rasters.end()) - rasters.begin());
    ASSERT_GT(rasters[warmUp], 20) << "no level was prepared";
    for (std::size_t i = 1; i < rasters.size(); ++i) {
        if (i == warmUp) continue;
        EXPECT_EQ(rasters[i], 0) << "frame " << i + 1 << " rasterised pictures";
    }
}

TEST(PerformanceE2E, ATimingsFileThatCannotBeWrittenStopsTheRun) {
    const std::string csv = GameRun::FreshFolder("timings") + "/no/such/folder/t.csv";
    const GameRun run = GameRun::Start({"--headless", "--frames", "10", "--timings", csv}, false);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("timings '" + csv + "' cannot be written"), std::string::npos) << run.output;
}

// Peak resident memory of the largest finished child process so far, in MB.
double PeakChildMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Drawing runs as fast as the machine goes through a software GL driver that queues
// what it is handed; memory must not grow with the frames drawn. (The sanitizer build
// keeps freed memory aside for a while; that is switched off here.)
TEST(PerformanceE2E, DrawingManyFramesTakesNoMoreMemoryThanDrawingAFew) {
    // A key before the attract mode's 20 s keeps both runs on the same main screen.
    const std::string present = GameRun::WriteScript("present", {"1000 key press A"});
    const auto run = [&](const std::string& frames) {
        const std::string shot = GameRun::FreshFolder("shot" + frames) + "/s.png";
        return GameRun::Start({"--headless", "--frames", frames, "--seed", "1", "--screenshot", frames + ":" + shot,
                               "--script", present},
                              false, "ASAN_OPTIONS=detect_leaks=0:quarantine_size_mb=0:thread_local_quarantine_size_kb=0");
    };
    ASSERT_EQ(run("60").exitCode, 0);
    const double few = PeakChildMegabytes();
    ASSERT_EQ(run("1500").exitCode, 0);
    const double many = PeakChildMegabytes();
    EXPECT_LT(many, few + 40.0) << "60 frames peaked at " << few << " MB, 1500 at " << many << " MB";
}

} // namespace
