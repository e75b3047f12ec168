#pragma once

#include "services/BuildConfigurator.hpp"

// The App Store build: store number "1" and the same ad network key as Google Play's.
class AppleStoreConfig : public BuildConfigurator {
public:
    AppleStoreConfig();
};
