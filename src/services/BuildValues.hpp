#pragma once

#include <string>

// The build's settings file, assets/data/build.json: the app's name, the ad network's
// application key and the mediated network switched off, and the privacy-policy page.
class BuildValues {
public:
    static constexpr const char* FileName = "data/build.json";

    std::string AppName;
    // 48 lower-case hexadecimal characters; never logged.
    std::string AdNetworkKey;
    std::string DisabledAdNetwork;
    // An https address: it is opened in the system browser.
    std::string PrivacyPolicyUrl;

    // Reads and checks a settings file; a DataError names the file, the field and the problem.
    static BuildValues Load(const std::string& path);
    // The values of the assets' file, read on first use.
    static const BuildValues& Shared();
};
