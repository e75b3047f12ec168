#include "GameRun.hpp"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "support/ScratchFolders.hpp"

namespace {

// Single-quotes an argument for the shell, so paths with spaces survive.
std::string Quote(const std::string& text) {
    std::string out = "'";
    for (char c : text) {
        if (c == '\'') out += "'\\''";
        else out += c;
    }
    return out + "'";
}

// Every enabled switch of the items that change a fall: the cards and the bonuses.
void Calm(nlohmann::json& set) {
    for (const char* kind : {"HeartsCard", "SpadesCard", "ClubsCard", "DiamondsCard", "HeartBonus", "ClockBonus",
                             "UmbrellaBonus", "BubbleBonus", "TeapotBonus", "PotionBonus", "SweetBonus"}) {
        set[std::string(kind) + "Enabled"] = false;
    }
}

} // namespace

std::string GameRun::CalmAssets() {
    namespace fs = std::filesystem;
    const fs::path source = fs::path(ROSEFALL_E2E_DIR) / ".." / ".." / "assets";
    const fs::path folder = FreshFolder("assets");
    for (const auto& entry : fs::directory_iterator(source)) {
        if (entry.path().filename() != "data") fs::create_directory_symlink(fs::absolute(entry.path()), folder / entry.path().filename());
    }
    fs::create_directories(folder / "data");
    for (const auto& entry : fs::directory_iterator(source / "data")) {
        if (entry.path().filename() != "levels.json") fs::create_symlink(fs::absolute(entry.path()), folder / "data" / entry.path().filename());
    }
    std::ifstream in(source / "data" / "levels.json");
    nlohmann::json levels = nlohmann::json::parse(in);
    Calm(levels["default"]);
    for (auto& special : levels["special"]) Calm(special);
    std::ofstream(folder / "data" / "levels.json") << levels.dump(2);
    return "ROSEFALL_ASSETS=" + Quote(folder.string());
}

std::string GameRun::FreshFolder(const std::string& name) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // A parameterised test's name holds a slash; the folder stays one level deep, so
    // removing it leaves nothing behind.
    std::string test = info ? info->name() : "x";
    std::replace(test.begin(), test.end(), '/', '_');
    // The process id keeps runs apart that share the temporary folder: the Debug and
    // Release suites, and other checkouts on the same machine.
    const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) /
                                         ("rosefall_e2e_" + std::to_string(::getpid()) + "_" + test + "_" + name);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    ScratchFolders::Add(folder);
    return folder.string();
}

GameRun GameRun::Start(const std::vector<std::string>& arguments, bool wantReport, const std::string& environment) {
    GameRun run;
    const std::string folder = FreshFolder("run");
    const std::string reportPath = folder + "/report.json";
    std::string command = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + environment + " " + Quote(ROSEFALL_BINARY);
    bool hasDataDir = false;
    bool hasScene = false;
    for (const auto& a : arguments) {
        command += " " + Quote(a);
        hasDataDir = hasDataDir || a == "--data-dir";
        hasScene = hasScene || a == "--scene";
    }
    if (!hasDataDir) command += " --data-dir " + Quote(folder + "/data");
    // Runs start in the game scene, past the consent question, unless a test asks for
    // the start-up scenes.
    if (!hasScene) command += " --scene Game";
    if (wantReport) command += " --report " + Quote(reportPath);
    command += " 2>&1";

    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe)) run.output += buffer.data();
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (wantReport) {
        std::ifstream in(reportPath);
        if (in) run.report = nlohmann::json::parse(in, nullptr, false);
    }
    return run;
}

std::string GameRun::WriteScript(const std::string& name, const std::vector<std::string>& lines) {
    const std::string path = FreshFolder("script_" + name) + "/" + name + ".script";
    std::ofstream out(path);
    for (const auto& line : lines) out << line << '\n';
    return path;
}

std::vector<nlohmann::json> GameRun::AnalyticsLines(const std::string& dataFolder) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(std::filesystem::path(dataFolder) / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line, nullptr, false));
    return lines;
}
