#pragma once

#include "platform/core/Component.hpp"

// Start-up of the game scene, once the whole scene is built: the frame rate, the
// rewarded-video providers, then the main screen.
class ApplicationManager : public Component {
public:
    void Start() override;
};
