#pragma once

#include "platform/core/Component.hpp"

class TunnelItemsGenerator;

// The combo blast: a wave that grows from the heroine over a second and sweeps every
// card it touches out of play, then hides itself. Roses and bonuses are left alone.
// (While the blast bonus runs no new cards appear at all: the cards' chance reads it.)
class MirelBlast : public Component {
public:
    static constexpr float FullScale = 8.0f;
    ::TunnelItemsGenerator* TunnelItemsGenerator = nullptr;

    void StartBlast();
    // The wave has hidden itself long before the bonus ends: nothing to do.
    void StopBlast() {}
    bool IsRunning() const { return GetGameObject().ActiveSelf(); }

    void OnTriggerEnter2D(Collider2D& other) override;
};
