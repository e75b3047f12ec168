#pragma once

#include "platform/core/Component.hpp"

// Base of the components that move an item on their own. The item's Init enables its
// mover and the magnet disables it for good. Every mover stands still in a frame in
// which the game is paused.
class TunnelItemMover : public Component {
public:
    // World units per second for the straight movers, radians per second for the round one.
    float Speed = 0.0f;

protected:
    // True while the game manager's state is Paused.
    static bool IsGamePaused();
    // Whether `other` is a wall piece (tag "TunnelWall").
    static bool IsWall(const Collider2D& other);
    // A random side: +1 when a draw in [0, 1] is at least 0.5, else -1.
    static int RandomDirection();
};
