#pragma once

#include "platform/core/Component.hpp"

// Keeps its object on the heroine of the level in play, at her scale: for effects that
// belong to the scene but are drawn over her (the teapot's fast-fall streaks). Placed
// after the game manager in the scene, so it follows her within the same frame.
class MirelFollower : public Component {
public:
    void Update() override;
};
