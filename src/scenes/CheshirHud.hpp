#pragma once

class GameManager;
class Scene;
class Transform;

// The combo meter on the HUD canvas: the Cheshire cat in its five parts with the
// multiplier beside it, and the combo button (hidden until a bonus is on offer) with its
// caption and the four bonuses' faces, wired to the game manager.
void BuildCheshirHud(Scene& scene, Transform& canvas, GameManager& manager);
