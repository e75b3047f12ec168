#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// Runs the game binary with arguments (headless runs get a fresh --data-dir unless the
// arguments name one, and start in the game scene unless they name a --scene) and
// reads the report it wrote.
struct GameRun {
    int exitCode = -1;
    std::string output; // stdout and stderr together
    nlohmann::json report;

    // `environment`: extra VAR=value words for the game, after (and so over) the defaults.
    static GameRun Start(const std::vector<std::string>& arguments, bool wantReport = true,
                         const std::string& environment = "");
    // A fresh, empty folder under the test temp dir.
    static std::string FreshFolder(const std::string& name);
    // The environment word for an assets folder like the game's whose level sets place
    // no cards and no bonuses: the heroine falls undisturbed at each level's own speed,
    // so a level ends on a frame known in advance and never fails.
    static std::string CalmAssets();
    // Writes a script of "FRAME ACTION" lines to a fresh file and returns its path.
    static std::string WriteScript(const std::string& name, const std::vector<std::string>& lines);
    // The analytics file's events of a data folder, one JSON object each, oldest first.
    static std::vector<nlohmann::json> AnalyticsLines(const std::string& dataFolder);
};
