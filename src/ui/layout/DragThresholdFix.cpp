/*
 * Reads the event system's threshold, scales it and writes it back, so running it twice on one
 * event system would scale twice.
 */
#include "ui/layout/DragThresholdFix.hpp"

#include "platform/core/Log.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/EventSystem.hpp"

int DragThresholdFix::ScaledThreshold(int pixels, float scaleFactor) {
    // A threshold of 10 at a scale of 1.25 gives 12.5, which becomes 12.
    return static_cast<int>(scaleFactor * static_cast<float>(pixels));
}

void DragThresholdFix::Awake() {
    if (!myEventSystem || !myCanvas) {
        Log::Warning("DragThresholdFix on '" + GetGameObject().Name() +
                     "' has no event system or canvas set; the drag threshold is left as it is");
        return;
    }
    myEventSystem->SetPixelDragThreshold(ScaledThreshold(myEventSystem->PixelDragThreshold(), myCanvas->ScaleFactor()));
}
