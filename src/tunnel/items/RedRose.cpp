#include "tunnel/items/RedRose.hpp"

#include "tunnel/movers/TunnelItemRoundMover.hpp"
#include "ui/ViewManager.hpp"

void RedRose::Init(float x, float y) {
    BaseRose::Init(x, y);
    // Circling starts at angle 0, so the rose first jumps one radius to the right.
    if (TunnelItemRoundMover) {
        TunnelItemRoundMover->Init(GetTransform().Position(), ViewManager::Instance()->ScreenRect().width * 0.25f);
    }
}
