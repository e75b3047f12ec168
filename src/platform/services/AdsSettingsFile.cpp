/*
 * Fills ad settings from two sources: a JSON file read over the defaults of AdsSdkSettings, and a
 * comma-separated list laid over settings that already exist. Problems in the file are reported
 * through DataObject, while the list's problems come back as text, where an empty string means
 * success. Both hold the fields they share to the same ranges.
 */
#include "platform/services/AdsSettingsFile.hpp"

#include <cmath>

#include "platform/core/DataObject.hpp"
#include "platform/core/NumberText.hpp"

namespace {

constexpr std::size_t MaxNetworks = 16;
constexpr std::size_t MaxNameLength = 32;

double Within(DataObject& root, const std::string& field, double fallback, double min, double max) {
    return root.Number(field, static_cast<float>(fallback), {min, max});
}

std::string Name(DataObject& root, const std::string& field, const std::string& value) {
    if (value.empty() || value.size() > MaxNameLength) {
        root.Fail(field, "names must be 1 to " + std::to_string(MaxNameLength) + " characters");
    }
    return value;
}

// One "name=value" of the --ads list, or an error.
std::string ApplyOne(const std::string& item, AdsSdkSettings& settings) {
    // Splits at the first '=': "fill=0.5=1" gives the name "fill" and the text "0.5=1", which then
    // has to parse as a number.
    const std::size_t equals = item.find('=');
    if (equals == std::string::npos) return "'" + item + "' is not NAME=VALUE";
    const std::string name = item.substr(0, equals);
    const std::string text = item.substr(equals + 1);
    double value = 0.0;
    // NaN compares false with both bounds and would pass the range checks below, so it is turned
    // away here.
    if (!NumberText::ParseDouble(text, value) || !std::isfinite(value)) {
        return "'" + text + "' is not a number (in '" + item + "')";
    }
    if (name == "fill") {
        if (value < 0.0 || value > 1.0) return "fill must be from 0 to 1, got " + text;
        settings.fillRate = value;
    } else if (name == "delay") {
        if (value < 0.0 || value > AdsSettingsFile::MaxSeconds) return "delay must be from 0 to 600 seconds, got " + text;
        settings.loadDelay = value;
    } else if (name == "length") {
        if (value < 1.0 || value > AdsSettingsFile::MaxSeconds) return "length must be from 1 to 600 seconds, got " + text;
        settings.videoLength = value;
    } else {
        return "'" + name + "' is not one of fill, delay, length";
    }
    return {};
}

} // namespace

AdsSdkSettings AdsSettingsFile::Load(const std::string& path) {
    const nlohmann::json json = DataObject::LoadFile(path);
    DataObject root(json, path, "ad network settings");
    AdsSdkSettings settings;
    settings.fillRate = Within(root, "fillRate", settings.fillRate, 0.0, 1.0);
    settings.loadDelay = Within(root, "loadDelay", settings.loadDelay, 0.0, MaxSeconds);
    settings.videoLength = Within(root, "videoLength", settings.videoLength, 1.0, MaxSeconds);
    settings.closableAfter = Within(root, "closableAfter", settings.closableAfter, 0.0, MaxSeconds);
    settings.expiry = Within(root, "expiry", settings.expiry, 0.0, 86400.0);
    settings.rewardAmount = Within(root, "rewardAmount", settings.rewardAmount, 0.0, 1000000.0);
    settings.rewardName = Name(root, "rewardName", root.String("rewardName", settings.rewardName));
    if (root.Has("networks")) {
        // A list in the file replaces the default networks instead of adding to them; without the
        // field the defaults stay.
        settings.networks.clear();
        for (const std::string& network : root.StringList("networks")) {
            settings.networks.push_back(Name(root, "networks", network));
        }
        if (settings.networks.empty() || settings.networks.size() > MaxNetworks) {
            root.Fail("networks", "must list 1 to " + std::to_string(MaxNetworks) + " networks");
        }
    }
    root.Finish();
    return settings;
}

bool AdsSettingsFile::ApplyOverrides(const std::string& list, AdsSdkSettings& settings, std::string& error) {
    // Without this, an empty list would count as one empty item and be refused.
    if (list.empty()) return true;
    // Works on a copy: "fill=0.5,delay=x" fails at its second item, and the caller's fill rate
    // stays unchanged too.
    AdsSdkSettings changed = settings;
    std::size_t begin = 0;
    // The <= lets the loop see the empty item after a trailing comma: for "fill=1," begin becomes
    // 7, the list's size, and that item is refused. After a last item without a comma, begin is
    // size + 1 and the loop ends.
    while (begin <= list.size()) {
        const std::size_t comma = std::min(list.find(',', begin), list.size());
        error = ApplyOne(list.substr(begin, comma - begin), changed);
        if (!error.empty()) return false;
        begin = comma + 1;
    }
    settings = changed;
    return true;
}
