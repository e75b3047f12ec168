/*
 * Tests the path of a reported event: Analytics stamps it with time, frame, session and context,
 * then hands it to its sinks. The fixture reads events back from the memory sink that it finds in
 * place at SetUp. Other tests add a file sink in a temporary folder and parse the JSON lines it
 * wrote. Sinks, session and context provider belong to Analytics, not to the fixture.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"
#include "platform/services/Analytics.hpp"
#include "platform/services/FileAnalyticsSink.hpp"
#include "platform/services/MemoryAnalyticsSink.hpp"
#include "support/TempDir.hpp"
#include "support/OwnApp.hpp"

namespace {

// Each line has to be a complete JSON value, since parse throws on anything else and so fails the
// test. A file that cannot be opened gives an empty list, which the callers' size checks catch.
std::vector<nlohmann::json> ReadLines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
}

} // namespace

class AnalyticsTest : public ::testing::Test {
protected:
    // The sink is only borrowed from Analytics. It is looked up here because the app member has
    // been built by then.
    void SetUp() override { memory = Analytics::FindSink<MemoryAnalyticsSink>(); }

    OwnApp app;
    TempDir dir;
    LogCapture log;
    MemoryAnalyticsSink* memory = nullptr;
};

TEST_F(AnalyticsTest, EventsCarryTheirParametersAndAreStampedWithTimeFrameAndSession) {
    for (int i = 0; i < 30; ++i) Time::BeginFrame(Time::FixedStep);
    Analytics::Report("LevelStarted", {{"Level", 1}});
    // One more frame between the two events, so the first must carry a frame number one below the
    // current count.
    Time::BeginFrame(Time::FixedStep);
    Analytics::Report("Mixed", {{"i", -4}, {"f", 0.25f}, {"s", std::string("text")}});

    ASSERT_EQ(memory->Events().size(), 2u);
    const auto& first = memory->Events()[0];
    EXPECT_EQ(first.name, "LevelStarted");
    EXPECT_EQ(first.parameters, (AnalyticsParameters{{"Level", 1}}));
    EXPECT_EQ(first.frame, Time::FrameCount() - 1);
    // The step is widened to double before multiplying, since the comparison allows only a few
    // units in the last place.
    EXPECT_DOUBLE_EQ(first.time, 30 * double{Time::FixedStep});
    EXPECT_EQ(first.sessionId.size(), 36u);
    EXPECT_EQ(memory->Events()[1].sessionId, first.sessionId);
    // std::get throws if the value was stored as another type, so this checks that a float stays a
    // float.
    EXPECT_EQ(std::get<float>(memory->Events()[1].parameters.at("f")), 0.25f);

    // A copy is taken because the next report adds to the event list, which may move its elements
    // and leave `first` dangling.
    const std::string firstSession = first.sessionId;
    Analytics::StartSession();
    Analytics::Report("LevelFailed", {{"Level", 3}});
    EXPECT_NE(memory->Events()[2].sessionId, firstSession);
}

TEST_F(AnalyticsTest, AnEventWithoutANameIsRefused) {
    Analytics::Report("");
    EXPECT_TRUE(memory->Events().empty());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Analytics: an event without a name was not reported"));
}

TEST_F(AnalyticsTest, TheFileGetsOneFlushedJsonLinePerEventAndIsAppendedAcrossRuns) {
    // The returned reference lets the test ask the sink for its path while Analytics uses it.
    auto& file = Analytics::AddSink<FileAnalyticsSink>(dir.Path());
    Analytics::Report("LevelStarted", {{"Level", 1}});
    // Read while the sink is still open: each event must already be on disk.
    auto lines = ReadLines(file.Path());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["name"], "LevelStarted");
    EXPECT_EQ(lines[0]["parameters"], nlohmann::json({{"Level", 1}}));
    EXPECT_EQ(lines[0]["session"], Analytics::SessionId());
    EXPECT_TRUE(lines[0]["time"].is_number());
    EXPECT_TRUE(lines[0]["frame"].is_number_integer());
    EXPECT_EQ(memory->Events().size(), 1u) << "every sink receives the event";

    // Plays the part of a second run on the same folder. Two lines are expected in the end, so the
    // earlier file sink must not write this event too; the path is then built from the folder
    // rather than asked of `file`.
    Analytics::Install(std::make_unique<FileAnalyticsSink>(dir.Path()));
    // The byte 0xff can never occur in valid UTF-8, and the JSON library by default throws when it
    // writes such a text. The sink must still produce a line that parses.
    Analytics::Report("LevelCompleted", {{"Level", 2}, {"note", std::string("bad \xff utf-8")}});
    lines = ReadLines(dir / FileAnalyticsSink::DefaultFileName);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1]["name"], "LevelCompleted");
    EXPECT_EQ(lines[1]["parameters"]["Level"], 2);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(AnalyticsTest, EveryLineCarriesTheContextOfItsMoment) {
    auto& file = Analytics::AddSink<FileAnalyticsSink>(dir.Path());
    Analytics::Report("LevelStarted", {{"Level", 1}});
    std::string consent = "agreed";
    // The provider captures the variable by reference, so it returns whatever consent holds when
    // it is called.
    Analytics::SetContextProvider([&consent] { return AnalyticsParameters{{"consent", consent}}; });
    Analytics::Report("LevelCompleted", {{"Level", 2}});
    consent = "declined";
    Analytics::Report("LevelFailed", {{"Level", 2}});
    // The provider refers to a local variable and must be gone before the test returns.
    Analytics::SetContextProvider(nullptr);
    const auto lines = ReadLines(file.Path());
    ASSERT_EQ(lines.size(), 3u);
    // The lines were written earlier, so clearing the provider just now does not affect them.
    EXPECT_EQ(lines[0]["context"], nlohmann::json::object()) << "no provider, an empty context";
    EXPECT_EQ(lines[1]["context"], nlohmann::json({{"consent", "agreed"}}));
    EXPECT_EQ(lines[2]["context"], nlohmann::json({{"consent", "declined"}})) << "read when reported";
    EXPECT_EQ(memory->Events()[2].context, (AnalyticsParameters{{"consent", std::string("declined")}}));
}

TEST_F(AnalyticsTest, AFileThatCannotBeOpenedLogsOnceAndTheGameGoesOn) {
    // With a plain file in the folder's place, no file can be created below it.
    TempDir::Write(dir / "blocked", "a file where the folder should be");
    auto& file = Analytics::AddSink<FileAnalyticsSink>(dir / "blocked");
    EXPECT_FALSE(file.IsOpen());
    Analytics::Report("LevelStarted", {{"Level", 1}});
    // Reported twice to show that the one error comes from the failed opening and not from each
    // event.
    Analytics::Report("LevelStarted", {{"Level", 1}});
    EXPECT_EQ(memory->Events().size(), 2u);
    const auto errors = log.Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "analytics file '" + (dir / "blocked" / FileAnalyticsSink::DefaultFileName).string() +
                             "' cannot be opened; events of this run are not saved");
}
