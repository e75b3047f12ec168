#include "tunnel/movers/TunnelItemVerticalMover.hpp"

#include "platform/core/Time.hpp"

void TunnelItemVerticalMover::Update() {
    if (IsGamePaused()) return;
    Transform& t = GetTransform();
    glm::vec3 p = t.Position();
    p.y += Time::DeltaTime() * Speed * static_cast<float>(Direction);
    t.SetPosition(p);
}
