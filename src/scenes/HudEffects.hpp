#pragma once

class GameManager;
class Scene;
class Transform;

// The game manager's HUD effects, built on the HUD canvas: the finish marker, the
// holder of the floating scores, the score label and the hit flash.
void BuildFinishLine(Scene& scene, Transform& canvas, GameManager& manager);
void BuildScoreHolder(Scene& scene, Transform& canvas, GameManager& manager);
void BuildScoreLabel(Scene& scene, Transform& canvas, GameManager& manager);
void BuildScreenFlash(Scene& scene, Transform& canvas, GameManager& manager);
// The 3-2-1 over the paused level after a continue.
void BuildResumeCountdown(Scene& scene, Transform& canvas, GameManager& manager);
