#pragma once

class Scene;

// The game scene, "Game": the camera, the managers, the tunnel world, the heroine's
// template, the HUD and the interface, as a scene file would hold them. The app
// opens on the main screen.
void RegisterGameScene();
// The builder registered as "Game"; scenes made to look at one moment of play start
// from it.
void BuildGameScene(Scene& scene);

struct GameSceneLayout {
    // Half the height of the camera's view in world units (the view is 10 units high).
    static constexpr float ViewHalfHeight = 5.0f;
    // The window shapes (width / height) the game plays in whole; a wider window (a
    // landscape desktop) or a taller one gets margins beside or above the play area.
    // A 3 : 4 tablet is the widest the HUD and the tunnel are laid out for.
    static constexpr float TallestPlayAspect = 0.4f;
    static constexpr float WidestPlayAspect = 0.75f;
};
