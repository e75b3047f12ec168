/*
 * Collects named section providers in a list held by the current AppContext and turns them, with
 * the run's base figures, into one JSON object. Providers are only stored when added; Build calls
 * them, and Write then saves whatever object it is given, so a caller can add keys in between.
 */
#include "platform/app/Report.hpp"

#include <algorithm>

#include "platform/core/AppContext.hpp"
#include "platform/core/DurableFile.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/core/Screen.hpp"

namespace {
// Includes frameTimes, which Build does not set itself: a section of that name would clash with
// the key added afterwards.
bool IsBaseKey(const std::string& name) {
    return name == "frames" || name == "seconds" || name == "scene" || name == "screen" || name == "log" ||
           name == "frameTimes";
}
} // namespace

std::vector<std::pair<std::string, Report::Provider>>& Report::Sections() {
    struct AddedSections {
        std::vector<std::pair<std::string, Provider>> sections;
    };
    return AppContext::Current().Get<AddedSections>().sections;
}

void Report::AddSection(const std::string& name, Provider provider) {
    if (IsBaseKey(name)) {
        Log::Error("report section '" + name + "' cannot be added: the report's own key has that name");
        return;
    }
    auto& sections = Sections();
    // A repeated name swaps the provider in place, so the section keeps its first position in the
    // order.
    for (auto& [n, p] : sections) {
        if (n == name) {
            p = std::move(provider);
            return;
        }
    }
    sections.emplace_back(name, std::move(provider));
}

void Report::RemoveSection(const std::string& name) {
    auto& sections = Sections();
    sections.erase(std::remove_if(sections.begin(), sections.end(), [&](const auto& s) { return s.first == name; }),
                   sections.end());
}

void Report::ClearSections() { Sections().clear(); }

nlohmann::json Report::Build(std::int64_t frames, double seconds) {
    nlohmann::json report = nlohmann::json::object();
    report["frames"] = frames;
    report["seconds"] = seconds;
    report["scene"] = SceneManager::ActiveSceneName();
    report["screen"] = {{"width", Screen::Width()}, {"height", Screen::Height()}};
    // The loop walks the live list, so a provider must not add or remove sections: that would
    // invalidate the iteration.
    for (const auto& [name, provider] : Sections()) {
        try {
            // An empty provider gives a JSON null under its name.
            report[name] = provider ? provider() : nlohmann::json();
        } catch (const std::exception& e) {
            report[name] = {{"error", e.what()}};
        }
    }
    // Last, so that messages written by the providers are counted too.
    report["log"] = {{"info", Log::Count(LogLevel::Info)},
                     {"warning", Log::Count(LogLevel::Warning)},
                     {"error", Log::Count(LogLevel::Error)}};
    return report;
}

bool Report::Write(const std::string& path, const nlohmann::json& report, std::string& error) {
    // Text from the run (object names, event parameters) may not be valid UTF-8; it is
    // replaced rather than losing the report.
    const std::string text = report.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    if (DurableFile::Write(path, text, error)) return true;
    // The prefix tells the caller which file the reason belongs to.
    error = "report " + error;
    return false;
}
