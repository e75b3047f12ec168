#pragma once

#include "platform/core/Component.hpp"

// How a burst plays: it grows from StartScale to EndScale over Duration (ease-out),
// spins at Spin degrees a second, and fades out over the last FadeTime seconds.
struct BurstLook {
    float StartScale = 1.0f;
    float EndScale = 1.0f;
    float Duration = 1.0f;
    float FadeTime = 0.5f;
    float Spin = 0.0f;
};

// A short effect that plays its Look each time its object is shown. Whoever shows the
// object also hides it; the effect only animates, and hidden it rests at scale 1. Runs on the tween clock, so a game
// pause does not freeze it.
class BurstEffect : public Component {
public:
    BurstLook Look;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    float angle = 0.0f;
};
