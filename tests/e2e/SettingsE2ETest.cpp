/*
 * Changes the game's settings through the popup and through command-line flags, then checks what a
 * headless run reports and how the heroine moves. Whether a change was stored is shown by a second
 * run on the same data folder, while a fresh folder starts from the defaults. Scripts are lists of
 * lines joined by Then and written to a file by GameRun::WriteScript. The steering tests look at
 * the heroine's x at the last frame, not only at the settings.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameRun.hpp"

namespace fs = std::filesystem;

namespace {

// From a fresh installation's main screen into level 1 (the tutorial's two pages).
const std::vector<std::string> IntoLevelOne{"2 click PlayButton", "63 click TutorialButton",
                                            "124 click TutorialButton"};

// Takes the first list by value, so the shared IntoLevelOne stays as it is. Frame numbers are not
// shifted: those in `more` must already count from the start of the run.
std::vector<std::string> Then(std::vector<std::string> lines, const std::vector<std::string>& more) {
    lines.insert(lines.end(), more.begin(), more.end());
    return lines;
}

// Every row of the settings popup changed by its buttons, a key refused on the way.
const std::vector<std::string> ChangeEverySetting{
    "2 click SettingsButton",
    "30 click SettingsSound",
    "31 click SettingsSoundVolumeDown",
    "32 click SettingsSoundVolumeDown",
    "33 click SettingsMusic",
    "34 click SettingsMusicVolumeDown",
    "35 click SettingsLanguage",
    "36 click SettingsFlash",
    "37 click SettingsShake",
    "38 click SettingsReducedMotion",
    "39 click SettingsTapToSteer",
    "40 click SettingsKeySteerLeft",
    "42 key press A",
    "44 click SettingsKeySteerRight",
    "46 key press A",  // taken by steer left: refused, the row listens on
    "48 key press D",
    "50 click SettingsKeyCombo",
    "52 key press C",
    "54 click SettingsKeyPause",
    "56 key press K",
};

TEST(SettingsE2E, EverySettingChangedInThePopupIsAppliedAndStoredAcrossARestart) {
    const std::string data = GameRun::FreshFolder("data");
    // The language is fixed to English at the start, so that one click on the language row has a
    // known result.
    const GameRun changed = GameRun::Start(
        {"--headless", "--frames", "70", "--lang", "en", "--data-dir", data, "--script",
         GameRun::WriteScript("change", ChangeEverySetting)});
    ASSERT_EQ(changed.exitCode, 0) << changed.output;
    // Each volume click takes off 10: two clicks bring sound from 100 to 80, one brings music to
    // 90. A was refused for steering right because steering left had it, and the row went on
    // listening and took D.
    const nlohmann::json expected = {
        {"sound", false},        {"soundVolume", 80},    {"music", false},      {"musicVolume", 90},
        {"language", "es"},      {"screenFlash", false}, {"cameraShake", false}, {"reducedMotion", true},
        {"tapToSteer", true},
        {"keys", {{"steerLeft", "A"}, {"steerRight", "D"}, {"combo", "C"}, {"pause", "K"}}}};
    EXPECT_EQ(changed.report["settings"], expected);
    // The language changes on frame 35 and the key is refused on frame 46, so the message must
    // already be in Spanish.
    EXPECT_NE(changed.output.find("A ya se usa para Girar a la izq."), std::string::npos)
        << "the refusal is said in the language just chosen\n" << changed.output;

    // Started without --lang, so that the flag cannot hide what was stored for the language.
    const GameRun restarted = GameRun::Start({"--headless", "--frames", "5", "--data-dir", data});
    ASSERT_EQ(restarted.exitCode, 0) << restarted.output;
    EXPECT_EQ(restarted.report["settings"], expected) << "read back at the next start, the language too";
}

// Steer-left held on the A key for a second of play, in a run whose binding was or
// was not remapped to A in the settings popup first.
double HeroineXAfterHoldingA(bool remap) {
    std::vector<std::string> lines;
    if (remap) {
        // The row is clicked, A is pressed while it listens, and back closes the popup so that the
        // main screen takes clicks again.
        lines = {"2 click SettingsButton", "30 click SettingsKeySteerLeft", "32 key press A", "34 key press back"};
        for (const std::string& line : IntoLevelOne) {
            lines.push_back(std::to_string(std::stoi(line) + 60) + line.substr(line.find(' ')));
        }
    } else {
        lines = IntoLevelOne;
    }
    // The key goes down on frame 400 in both cases. Play begins on about frame 184, or 244 with
    // the shift, so she is falling by then either way and the two results can be compared.
    lines = Then(lines, {"400 key down A", "460 key up A"});
    const GameRun run = GameRun::Start({"--headless", "--frames", "470", "--script", GameRun::WriteScript("steer", lines)},
                                       true, GameRun::CalmAssets());
    // EXPECT and not ASSERT, because GoogleTest's fatal assertions work only in functions that
    // return void.
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.report["state"], "Playing") << run.output;
    return run.report["heroine"]["x"].get<double>();
}

// The run without the remap is the control: it shows that A alone moves her by no more than 0.01,
// so the move to the left in the other run comes from the new binding.
TEST(SettingsE2E, ARemappedKeySteers) {
    const double unmapped = HeroineXAfterHoldingA(false);
    const double remapped = HeroineXAfterHoldingA(true);
    EXPECT_NEAR(unmapped, 0.0, 0.01) << "A steers nothing before it is bound";
    EXPECT_LT(remapped, -0.5) << "bound to steer left, A steers her left";
}

TEST(SettingsE2E, TapToSteerKeepsSteeringAfterTheFingerLiftsAndPlaysALevelThrough) {
    // Each tap is a touch that goes down on one frame and up on the next, so any longer steering
    // must come from the tap-to-steer setting and not from a held finger.
    const std::vector<std::string> taps = Then(
        IntoLevelOne, {"300 touch down 0 0.8 0.6", "301 touch up 0 0.8 0.6", "360 touch down 0 0.8 0.6",
                       "361 touch up 0 0.8 0.6", "900 touch down 0 0.2 0.6", "901 touch up 0 0.2 0.6",
                       "990 touch down 0 0.3 0.6", "991 touch up 0 0.3 0.6"});
    const std::string script = GameRun::WriteScript("taps", taps);
    // Ends on frame 350, before the second tap at 360, so her position comes from the first tap
    // alone, 49 frames after the finger lifted.
    const GameRun early = GameRun::Start({"--headless", "--frames", "350", "--tap-to-steer", "--script", script}, true,
                                         GameRun::CalmAssets());
    ASSERT_EQ(early.exitCode, 0) << early.output;
    EXPECT_GT(early.report["heroine"]["x"].get<double>(), 0.5) << "a tap and lift still steers right";
    EXPECT_EQ(early.report["settings"]["tapToSteer"], true);

    // The same script again, now long enough to reach the end of the level and use the later taps.
    const GameRun whole = GameRun::Start({"--headless", "--frames", "2700", "--tap-to-steer", "--script", script}, true,
                                         GameRun::CalmAssets());
    ASSERT_EQ(whole.exitCode, 0) << whole.output;
    // Guards the index below: reading element 0 of an empty constant JSON array is undefined.
    ASSERT_FALSE(whole.report["levels"].empty()) << whole.output;
    EXPECT_EQ(whole.report["levels"][0]["outcome"], "completed");
}

TEST(SettingsE2E, RunFlagsHoldForTheRunAndStoreNothing) {
    const std::string data = GameRun::FreshFolder("data");
    const GameRun flagged = GameRun::Start({"--headless", "--frames", "5", "--data-dir", data, "--sound-volume", "40",
                                            "--no-music", "--tap-to-steer", "--key", "combo=C"});
    ASSERT_EQ(flagged.exitCode, 0) << flagged.output;
    EXPECT_EQ(flagged.report["settings"]["soundVolume"], 40);
    EXPECT_EQ(flagged.report["settings"]["music"], false);
    EXPECT_EQ(flagged.report["settings"]["tapToSteer"], true);
    EXPECT_EQ(flagged.report["settings"]["keys"]["combo"], "C");
    // The same data folder without the flags: had the first run stored them, 40, false and C would
    // come back here in place of the defaults.
    const GameRun next = GameRun::Start({"--headless", "--frames", "5", "--data-dir", data});
    EXPECT_EQ(next.report["settings"]["soundVolume"], 100);
    EXPECT_EQ(next.report["settings"]["music"], true);
    EXPECT_EQ(next.report["settings"]["keys"]["combo"], "Space");
}

// One wrong use of a flag: the arguments are added to a plain headless run, and `message` is a
// piece of text its output must contain.
struct BadFlag {
    const char* name;
    std::vector<std::string> arguments;
    const char* message;
};

class BadSettingsFlag : public ::testing::TestWithParam<BadFlag> {};

// The exit code alone would not show which argument was refused, so the output must also name the
// problem.
TEST_P(BadSettingsFlag, ExitsTwoNamingTheProblem) {
    std::vector<std::string> arguments{"--headless", "--frames", "5"};
    arguments.insert(arguments.end(), GetParam().arguments.begin(), GetParam().arguments.end());
    const GameRun run = GameRun::Start(arguments, false);
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find(GetParam().message), std::string::npos) << run.output;
}

// 101 is the first volume past the top of the range. The last row needs just one flag to clash,
// because LeftArrow is already the default key for steering left.
INSTANTIATE_TEST_SUITE_P(
    Flags, BadSettingsFlag,
    ::testing::Values(BadFlag{"VolumeAboveFull", {"--sound-volume", "101"}, "is not a whole number from 0 to 100"},
                      BadFlag{"NegativeVolume", {"--music-volume", "-5"}, "--music-volume"},
                      BadFlag{"UnknownAction", {"--key", "jump=A"}, "'jump' is no action; actions: steerLeft"},
                      BadFlag{"UnknownKey", {"--key", "combo=Banana"}, "is not ACTION=KEY"},
                      BadFlag{"ReservedKey", {"--key", "pause=Escape"}, "the game keeps Escape for itself"},
                      BadFlag{"KeyTwice", {"--key", "combo=LeftArrow"}, "LeftArrow would be both steerLeft and combo"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SettingsE2E, TheScreenshotKeySavesIntoTheDataFolderAndSaysSo) {
    const std::string data = GameRun::FreshFolder("data");
    const std::string script = GameRun::WriteScript("shot", {"10 key press F12"});
    const GameRun run = GameRun::Start({"--headless", "--frames", "20", "--data-dir", data, "--script", script});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::vector<fs::path> shots;
    // The data folder is fresh, so a single file here is the one from this key press. If the
    // folder was never made, the iterator throws and the test fails.
    for (const auto& entry : fs::directory_iterator(fs::path(data) / "screenshots")) shots.push_back(entry.path());
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_TRUE(shots[0].filename().string().starts_with("rosefall-")) << shots[0];
    // Binary mode keeps the bytes as they are; text mode on Windows could alter line-end bytes.
    std::ifstream png(shots[0], std::ios::binary);
    char signature[8] = {};
    png.read(signature, sizeof signature);
    // A PNG file starts with one non-text byte and then the letters PNG, so the comparison skips
    // the first byte. The array starts as zeros, so a file that is too short fails instead of
    // comparing leftover memory.
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
    EXPECT_NE(run.output.find("screenshot saved: " + shots[0].string()), std::string::npos) << run.output;
}

} // namespace
