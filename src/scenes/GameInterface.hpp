#pragma once

class GameManager;
class GameObject;
class Scene;
class ViewManager;

// The interface of the game scene, as a scene file would hold it: the event system, the
// main, tutorial and game screens, the popups and the screen lock, registered with the
// screen manager and wired to their buttons. The game
// screen's interface part is the HUD.
void BuildGameInterface(Scene& scene, ViewManager& view, GameManager& manager, GameObject& hud);
