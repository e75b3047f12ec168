#pragma once

#include <memory>
#include <mutex>
#include <string>

// The values that differ between store builds, one configurator per process. The store
// configurations (GooglePlayConfig, AppleStoreConfig) fill them in on construction.
class BuildConfigurator {
public:
    enum class BuildType { GooglePlay = 0, AppleStore = 1 };

    struct CommonSettings {
        // The store's number as text.
        std::string PlatformId;
        // The ad network's application key: a secret setting, never written to a log.
        std::string AdNetworkKey;
    };

    virtual ~BuildConfigurator() = default;

    // The configurator, made on first use; the same object on every call, from any thread.
    static BuildConfigurator& Instance();
    // A new configuration for the store this build is for: the App Store's on Apple
    // systems, Google Play's everywhere else.
    static std::unique_ptr<BuildConfigurator> createConfigurator();

    BuildType CurrentBuildType = BuildType::GooglePlay;
    CommonSettings Common;

protected:
    BuildConfigurator() = default;

private:
    static inline std::mutex _lock;
    static inline std::unique_ptr<BuildConfigurator> instance;
};
