#pragma once

class GameManager;
class Scene;
class Transform;

// The game manager's world effects: the effect pools (floating score labels and one
// collection effect per rose colour and bonus kind), the combo magnet and blast areas,
// the combo effect, and the camera shake on the main camera.
void BuildGameEffects(Scene& scene, GameManager& manager, Transform& cameraHolder);
