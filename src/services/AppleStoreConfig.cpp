/*
 * Fills in the App Store values on construction, reading the key from BuildValues.
 */
#include "services/AppleStoreConfig.hpp"

#include "services/BuildValues.hpp"

AppleStoreConfig::AppleStoreConfig() {
    CurrentBuildType = BuildType::AppleStore;
    Common.PlatformId = "1";
    Common.AdNetworkKey = BuildValues::Shared().AdNetworkKey;
}
