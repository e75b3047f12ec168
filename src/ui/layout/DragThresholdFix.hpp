#pragma once

#include "platform/core/Component.hpp"

class Canvas;
class EventSystem;

// Makes the UI's drag threshold a physical distance: once, when created, the event
// system's threshold (pixels) is multiplied by the canvas's scale factor, cut towards
// zero, so a finger travels as far before a press turns into a drag on a small phone
// as on a dense tablet.
class DragThresholdFix : public Component {
public:
    EventSystem* myEventSystem = nullptr;
    Canvas* myCanvas = nullptr;

    // A threshold of `pixels` on a canvas of `scaleFactor`.
    static int ScaledThreshold(int pixels, float scaleFactor);

    void Awake() override;
};
