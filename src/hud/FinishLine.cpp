/*
 * Keeps the marker over a fixed world point by placing it anew each frame, once both references
 * are set.
 */
#include "hud/FinishLine.hpp"

#include "hud/WorldToHud.hpp"

void FinishLine::InitPosition(float finishY) {
    worldPosition = {0.0f, -finishY, 0.0f};
    Place();
}

void FinishLine::Update() { Place(); }

void FinishLine::Place() {
    if (Transform && Holder) WorldToHud::Place(*Transform, worldPosition, *Holder);
}
