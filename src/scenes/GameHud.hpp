#pragma once

class GameManager;
class GameObject;
class Scene;

// The in-game HUD canvas: the three lives at the top left and the fall-progress bar
// along the right edge, wired to the game manager.
GameObject& BuildGameHud(Scene& scene, GameManager& manager);
