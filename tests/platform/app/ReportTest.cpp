/*
 * Checks the JSON report of a run: its base keys, the sections added by name, and writing it to
 * disk. A section is a callback that Build runs, and Write takes the finished JSON value, so the
 * two steps can be tested apart. Log counts, screen size and sections are reached through static
 * calls, so a test sets up what it expects to read.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/app/Report.hpp"

#include "support/SceneFixture.hpp"

namespace {

using ReportTest = SceneFixture;

TEST_F(ReportTest, HasTheBaseKeysWithLogCountsAndScreen) {
    Screen::SetSize(540, 960);
    // Drops anything counted earlier, so the totals are just the three messages below.
    Log::ResetCounts();
    Log::Warning("w");
    Log::Error("e1");
    Log::Error("e2");
    const auto r = Report::Build(600, 10.0);
    EXPECT_EQ(r["frames"], 600);
    EXPECT_DOUBLE_EQ(r["seconds"].get<double>(), 10.0);
    EXPECT_TRUE(r["scene"].is_string());
    EXPECT_EQ(r["screen"], (nlohmann::json{{"width", 540}, {"height", 960}}));
    EXPECT_EQ(r["log"], (nlohmann::json{{"info", 0}, {"warning", 1}, {"error", 2}}));
}

TEST_F(ReportTest, SectionsAreAddedReplacedRemovedAndGuarded) {
    int score = 10;
    // Holds score by reference, so Build sees the 21 assigned after registration, and the
    // replacing callback gives 21 * 2 = 42.
    Report::AddSection("score", [&] { return nlohmann::json(score); });
    Report::AddSection("state", [] { return nlohmann::json("Playing"); });
    Report::AddSection("score", [&] { return nlohmann::json(score * 2); });  // replaces
    score = 21;
    auto r = Report::Build(1, 0.0);
    EXPECT_EQ(r["score"], 42) << "providers run when the report is built";
    EXPECT_EQ(r["state"], "Playing");

    Report::AddSection("frames", [] { return nlohmann::json(0); });
    EXPECT_EQ(log->Texts(LogLevel::Error).size(), 1u) << "a base key cannot be taken";
    // A throwing callback must not spoil the report: Build puts the exception's text under "error"
    // in that section and still fills in the others.
    Report::AddSection("events", []() -> nlohmann::json { throw std::runtime_error("no events yet"); });
    Report::RemoveSection("state");
    r = Report::Build(5, 0.0);
    EXPECT_EQ(r["frames"], 5);
    EXPECT_FALSE(r.contains("state"));
    EXPECT_EQ(r["events"]["error"], "no events yet");
}

TEST_F(ReportTest, WritesJsonAndReportsAnUnwritablePath) {
    const auto path = std::filesystem::temp_directory_path() / "rosefall_report_test.json";
    std::string error;
    ASSERT_TRUE(Report::Write(path.string(), Report::Build(3, 0.05), error)) << error;
    std::ifstream in(path);
    const auto back = nlohmann::json::parse(in);
    EXPECT_EQ(back["frames"], 3);
    std::filesystem::remove(path);

    // Missing folders are made; a file where a folder should be cannot be.
    const auto blocker = std::filesystem::temp_directory_path() / "rosefall_report_blocker";
    // The unnamed stream is destroyed at the end of this statement, so the file is closed before
    // Write tries to use it as a folder.
    std::ofstream(blocker) << "x";
    const std::string unwritable = (blocker / "r.json").string();
    EXPECT_FALSE(Report::Write(unwritable, nlohmann::json::object(), error));
    EXPECT_NE(error.find("report '" + unwritable + "' cannot be written"), std::string::npos) << error;
    std::filesystem::remove(blocker);
}

} // namespace
