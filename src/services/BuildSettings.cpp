/*
 * Lets a developer switch be set by its name in text, with Set writing through the pointer that
 * Find returns.
 */
#include "services/BuildSettings.hpp"

const std::vector<std::string>& BuildSettings::Names() {
    static const std::vector<std::string> names = {"DeveloperBuild", "ShowFPS", "ForceSwitchBackType",
                                                   "StatisticsCollection"};
    return names;
}

bool* BuildSettings::Find(const std::string& name) {
    // Must keep the order of Names(): the index found there picks the field here.
    bool* switches[] = {&DeveloperBuild, &ShowFPS, &ForceSwitchBackType, &StatisticsCollection};
    const auto& names = Names();
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) return switches[i];
    }
    return nullptr;
}

bool BuildSettings::Set(const std::string& name, bool value) {
    bool* found = Find(name);
    if (found) *found = value;
    return found != nullptr;
}
