#pragma once

#include "services/BuildConfigurator.hpp"

// The Google Play build: store number "2" and the ad network key of the build settings.
class GooglePlayConfig : public BuildConfigurator {
public:
    GooglePlayConfig();
};
