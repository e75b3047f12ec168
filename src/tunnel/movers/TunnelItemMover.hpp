#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.hpp"

// Base of the components that move an item on their own. The item's Init enables its
// mover and the magnet disables it for good. Every mover stands still in a frame in
// which the game is paused.
class TunnelItemMover : public Component {
public:
    // World units per second for the straight movers, radians per second for the round one.
    float Speed = 0.0f;

    // Where the mover will have taken its item after `seconds` more of play, as it moves
    // now; walls it may meet on the way are not foreseen. For players that look ahead
    // (the autoplay bot). A mover that does not move leaves the item where it is.
    virtual glm::vec2 PredictedPosition(float seconds) const;

protected:
    // True while the level in play is paused.
    bool IsGamePaused() const;
    // The level's game speed (1 at the normal speed, less when the player chose a slower
    // one, and 1 with no level in play); every mover's motion is scaled by it.
    float LevelSpeed() const;
    float MoveSpeed() const { return Speed * LevelSpeed(); }
    // Whether `other` is a wall piece (tag "TunnelWall").
    static bool IsWall(const Collider2D& other);
    // Whether `other` is a wall piece that the item, moving sideways at velocityX, is
    // heading into (the piece's centre lies on the side the item moves to). Movers turn
    // only then: an item touching two pieces at a joint in one frame would otherwise
    // turn twice and go on into the rock, and one placed overlapping a wall would turn
    // towards it and pass through.
    bool IsHeadingInto(const Collider2D& other, float velocityX) const;
    // A random side: +1 when a draw in [0, 1] is at least 0.5, else -1.
    static int RandomDirection();
};
