/*
 * The constructor fills the inherited settings, taking the ad key from BuildValues.
 */
#include "services/GooglePlayConfig.hpp"

#include "services/BuildValues.hpp"

GooglePlayConfig::GooglePlayConfig() {
    CurrentBuildType = BuildType::GooglePlay;
    Common.PlatformId = "2";
    Common.AdNetworkKey = BuildValues::Shared().AdNetworkKey;
}
