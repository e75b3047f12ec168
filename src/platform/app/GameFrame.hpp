#pragma once

class Scene;

// One fixed game frame, the same in the window, headless and in tests (input has
// already been gathered for the frame; rendering comes after):
//   contacts -> Start/Update -> tweens and delayed calls -> main-thread queue ->
//   deferred destroys and scene loads.
class GameFrame {
public:
    static void Step(Scene& scene, float deltaTime);
};
