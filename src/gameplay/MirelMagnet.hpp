#pragma once

#include "platform/core/Component.hpp"

// The combo magnet: an area that travels with the heroine (the game manager puts it at
// her place every frame) and, while shown, sends every rose and bonus it touches flying
// to her. Cards are left alone. Hidden until started.
class MirelMagnet : public Component {
public:
    static constexpr float GrowTime = 0.5f;
    static constexpr float FullScale = 0.6f;

    void StartMagnet();
    void StopMagnet();
    bool IsRunning() const { return GetGameObject().ActiveSelf(); }

    void OnDisable() override;
    void OnTriggerEnter2D(Collider2D& other) override;
};
