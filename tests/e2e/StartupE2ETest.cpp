/*
 * Starts the game at its Loading scene on a fresh installation and follows it through the consent
 * question and on into play. The answer is checked in three places: the consent values in the
 * report, the context of the analytics event in the data folder, and the scene a second start on
 * that folder leads to. Clicks on the consent scene come within the first few frames, ahead of the
 * clicks that lead into level 1.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameRun.hpp"

namespace {

// Into level 1 from the main screen of a fresh installation, from frame `at` on: play,
// then the two tutorial pages (each takes touches a second after it appears).
std::vector<std::string> PlayFrom(int at) {
    // PlayFrom(10) clicks on frames 10, 71 and 132. The steps of 61 are one second at 60 frames a
    // second plus one frame, so each tutorial page is already taking touches.
    return {std::to_string(at) + " click PlayButton", std::to_string(at + 61) + " click TutorialButton",
            std::to_string(at + 122) + " click TutorialButton"};
}

// One way to answer, or not answer, the consent question, with what the first run must record and
// where the next start must lead.
struct ConsentCase {
    const char* name;
    // Clicks on the consent scene, from its first frame (2) on.
    std::vector<std::string> clicks;
    // Held as JSON so that a row can expect a number or, with nullptr, a JSON null.
    nlohmann::json resultGdpr;
    nlohmann::json resultGdprSdk;
    const char* context;
    const char* nextStartScene;
};

class StartupE2E : public ::testing::TestWithParam<ConsentCase> {};

// The first run answers and goes on to play; the second, on the same data folder and without a
// script, shows whether the answer was remembered.
TEST_P(StartupE2E, AFreshInstallationAsksForConsentAndTheAnswerDecidesTheNextStart) {
    const ConsentCase& c = GetParam();
    const std::string data = GameRun::FreshFolder("data");
    std::vector<std::string> lines = c.clicks;
    // The consent clicks are over by frame 5, so the click on play at frame 10 finds the main
    // screen.
    for (const auto& line : PlayFrom(10)) lines.push_back(line);
    const std::string script = GameRun::WriteScript(c.name, lines);

    const GameRun first = GameRun::Start(
        {"--headless", "--frames", "260", "--scene", "Loading", "--data-dir", data, "--script", script});
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_EQ(first.report["scene"], "Game") << first.output;
    EXPECT_EQ(first.report["currentScreen"], "GameScreen") << "closing the consent scene led on to the game";
    EXPECT_EQ(first.report["consent"]["result_gdpr"], c.resultGdpr);
    EXPECT_EQ(first.report["consent"]["result_gdpr_sdk"], c.resultGdprSdk);
    EXPECT_EQ(first.report["log"]["error"], 0) << first.output;
    EXPECT_EQ(first.output.find("(singleton)"), std::string::npos) << "no manager made up outside its scene";

    // Read before the second start, which uses the same folder, so the lines belong to the first
    // run alone. The size is asserted first because element 0 is read next.
    const auto events = GameRun::AnalyticsLines(data);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["name"], "LevelStarted");
    EXPECT_EQ(events[0]["context"]["consent"], c.context) << "the answer is recorded with every event";

    const GameRun second = GameRun::Start({"--headless", "--frames", "10", "--scene", "Loading", "--data-dir", data});
    EXPECT_EQ(second.report["scene"], c.nextStartScene);
    // Compared as a std::string, since == on two char pointers would compare addresses. The screen
    // is checked only when the second start reaches the Game scene.
    if (std::string(c.nextStartScene) == "Game") {
        EXPECT_EQ(second.report["currentScreen"], "MainScreen") << "straight to the main screen";
    }
}

// Agree and Decline both leave 1 in result_gdpr, so that value tells that the question was
// answered and result_gdpr_sdk tells how. Closing leaves 0 and null: the game still plays this
// time, but the next start asks again.
INSTANTIATE_TEST_SUITE_P(
    Paths, StartupE2E,
    ::testing::Values(
        ConsentCase{"Agree", {"3 click AgreeButton", "5 click ContinueButton"}, 1, 1, "agreed", "Game"},
        ConsentCase{"Decline", {"3 click DeclineButton", "5 click ContinueButton"}, 1, 0, "declined", "Game"},
        ConsentCase{"CloseBeforeAnswering", {"3 click ConsentCloseButton"}, 0, nullptr, "unanswered", "GDPR"}),
    [](const auto& info) { return std::string(info.param.name); });

// No script is given, so the bot alone must get past the consent scene, the main screen and the
// tutorial within 600 frames. The two values it leaves, 1 and 0, are those of the Decline row
// above.
TEST(StartupE2E, TheBotOnAFreshInstallationDeclinesPersonalisedAdsAndPlays) {
    const GameRun run =
        GameRun::Start({"--headless", "--frames", "600", "--seed", "3", "--scene", "Loading", "--autoplay"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.report["scene"], "Game") << run.output;
    EXPECT_EQ(run.report["currentScreen"], "GameScreen") << "past the main screen and the tutorial";
    EXPECT_EQ(run.report["consent"]["result_gdpr"], 1);
    EXPECT_EQ(run.report["consent"]["result_gdpr_sdk"], 0);
}

// Following the link is no answer: after two clicks the game is still on the consent scene and
// result_gdpr is still 0.
TEST(StartupE2E, ThePrivacyLinkOpensTheNetworksPageAndStoresNothing) {
    const std::string script = GameRun::WriteScript("privacy", {"3 click PrivacyButton", "4 click PrivacyButton"});
    const GameRun run = GameRun::Start({"--headless", "--frames", "10", "--scene", "Loading", "--script", script});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.report["scene"], "GDPR");
    EXPECT_EQ(run.report["consent"]["privacyPagesOpened"],
              nlohmann::json({"https://ads.rosefall.example/privacy", "https://ads.rosefall.example/privacy"}))
        << "as often as it is clicked; a headless run records instead of starting a browser";
    EXPECT_EQ(run.report["consent"]["result_gdpr"], 0);
}

} // namespace
