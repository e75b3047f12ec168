#pragma once

class Scene;

// The game scene, "Game": the camera, the managers, the tunnel world, the heroine's
// template and the HUD, as a scene file would hold them.
void RegisterGameScene();
// The builder registered as "Game"; scenes made to look at one moment of play start
// from it.
void BuildGameScene(Scene& scene);

struct GameSceneLayout {
    // Half the height of the camera's view in world units (the view is 10 units high).
    static constexpr float ViewHalfHeight = 5.0f;
};
