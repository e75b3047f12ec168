#pragma once

#include <vector>

#include "platform/core/Component.hpp"
#include "platform/render/RenderBackend.hpp"

// On the root of a part of a canvas that is shown only now and then (a popup reached
// from another, the video ad's screen): its pictures stay out of the warm-up, so they
// are not held through a level that never shows them. Whatever can lead to the part
// holds its pictures while it is on screen (Hold, Release), and the part holds them
// itself while shown. The first hold lists them, laid out as they will be shown, and has
// the render backend rasterise them ahead on a worker (RenderBackend::HoldAhead), so
// they are ready before the part opens; the last release lets them go.
class PicturesOnDemand : public Component {
public:
    // The part's own, on the object of `part` (a popup, a screen); nullptr without one.
    static PicturesOnDemand* Of(const Component* part);

    void Hold();
    // Does nothing without a hold.
    void Release();
    int Holds() const { return holds; }

    // Destroyed while held (its scene unloaded), it lets its pictures go.
    ~PicturesOnDemand() override;

    void OnEnable() override { Hold(); }
    void OnDisable() override { Release(); }

private:
    void LetGo();
    int holds = 0;
    // The backend and requests of the first hold, released as they were held.
    RenderBackend* heldWith = nullptr;
    std::vector<SpriteRasterRequest> requests;
};
