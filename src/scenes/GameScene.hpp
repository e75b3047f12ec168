#pragma once

// The game scene, "Game": the camera, the managers, the tunnel world, the heroine's
// template, the HUD and the interface, as a scene file would hold them. The app
// opens on the main screen.
void RegisterGameScene();

struct GameSceneLayout {
    // Half the height of the camera's view in world units (the view is 10 units high).
    static constexpr float ViewHalfHeight = 5.0f;
};
