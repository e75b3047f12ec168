#pragma once

#include <functional>

#include "platform/core/Component.hpp"

// Start-up of the game scene, once the whole scene is built: the frame rate, the
// rewarded-video providers, then the first screen.
class ApplicationManager : public Component {
public:
    // Opens the first screen (the main screen); set by the scene, which knows the screens.
    std::function<void()> ShowFirstScreen;

    void Start() override;
};
