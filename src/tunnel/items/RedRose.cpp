#include "tunnel/items/RedRose.hpp"

#include "tunnel/movers/TunnelItemRoundMover.hpp"
#include "foundation/ScreenGeometry.hpp"

namespace {
// The circle's radius as a share of the screen width.
constexpr float CircleRadiusShare = 0.25f;
}  // namespace

void RedRose::Init(float x, float y) {
    BaseRose::Init(x, y);
    // Circling starts at angle 0, so the rose first jumps one radius to the right.
    if (TunnelItemRoundMover) {
        TunnelItemRoundMover->Init(GetTransform().Position(), ScreenGeometry::Of(GetGameObject().GetScene()).ScreenRect().width * CircleRadiusShare);
    }
}
