#pragma once

#include "platform/core/Component.hpp"

class Text;

// The short confirmation of the screenshot key: "Screenshot saved" (or that it was not)
// at the top of the screen for two seconds, fading out over the last half second. It
// shows from the frame after the picture, so it is never in it.
class ScreenshotToast : public Component {
public:
    Text* Label = nullptr;
    static constexpr float ShowTime = 2.0f;
    static constexpr float FadeTime = 0.5f;

    void Show(bool saved);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    float left = 0.0f;
};
