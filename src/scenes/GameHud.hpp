#pragma once

class GameManager;
class Scene;

// The in-game HUD canvas: the three lives at the top left and the fall-progress bar
// along the right edge, wired to the game manager.
void BuildGameHud(Scene& scene, GameManager& manager);
