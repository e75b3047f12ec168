#pragma once

#include <optional>
#include <string>

#include "platform/services/ads/AdsSdkSettings.hpp"

// The ad network's settings as the app keeps them: the data file assets/data/ads.json
// and the command line's --ads overrides, every value checked against its range.
class AdsSettingsFile {
public:
    static constexpr const char* FileName = "data/ads.json";
    static constexpr double MaxSeconds = 600.0;

    // A DataError names the file, the field and the problem.
    static AdsSdkSettings Load(const std::string& path);
    // "fill=F,delay=S,length=S" (any of them, in any order; empty: none) applied to settings; on a
    // bad list returns false with the problem in `error` and leaves settings as they were.
    static bool ApplyOverrides(const std::string& list, AdsSdkSettings& settings, std::string& error);
};
