#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/Rect.hpp"
#include "platform/ui/Overlay.hpp"

// The developer's frames-per-second read-out, in cyan across the top of the screen,
// counted and drawn only while BuildSettings' ShowFPS is on. The value is refreshed
// every updateInterval seconds of frame time: the frames counted divided by the time
// they took.
class FrameRateCounter : public Component {
public:
    // The running app's overlay that was activated last (each app, AppContext, has its
    // own), or nullptr once that one is gone.
    static FrameRateCounter* Instance();

    float updateInterval = 0.5f;

    // Sizes the label from the screen: a font of 8 % of the screen height, in a
    // rectangle as wide as the screen at its top.
    void Init();

    float Fps() const { return _fps; }
    const LabelStyle& Style() const { return style2; }
    // Origin at the top-left corner of the screen, in pixels.
    const Rect& LabelRect() const { return rect; }

    void Awake() override;
    void Update() override;

private:
    static bool Shown();
    void Draw() const;

    float _timeLeft = 0.0f;
    float _fps = 0.0f;
    LabelStyle style2;
    Rect rect{};
    int frameCounter = 0;
};
