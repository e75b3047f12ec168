#pragma once

class GameManager;
class Scene;

// Loads the real game scene into `scene` the way a headless run does (540 x 960 screen,
// memory store, seed 1, quiet log, fresh time and input), starts level 1 from the main
// screen and returns its game manager; play begins after the 1-second start animation.
GameManager* LoadGameScene(Scene& scene);
