#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.hpp"
#include "platform/render/Color.hpp"

class RectTransform;
class Text;

// A floating score ("+30") shown where an item was collected. It stays over that world
// point on the HUD while the camera moves on (so it drifts up the screen as the heroine
// falls), holds its colour for half a second and fades out in the next half. The game
// manager takes it from its pool, shows it and gives it back after a second.
class PopupScoreEffect : public Component {
public:
    // Scene data.
    Text* ScoreText = nullptr;
    RectTransform* Transform = nullptr;
    Color StartColor = Color::White();
    // Without it the label arrives with a short pop (it grows into place); reduced motion
    // turns the pop off.
    bool Gentle = false;

    void Show(int score, const glm::vec3& position, RectTransform& holder);

    void Update() override;

private:
    static constexpr float PopTime = 0.18f;
    static constexpr float PopStartScale = 0.55f;
    void SetText(int score);
    void FadeOut();
    void Place();

    glm::vec3 worldPosition{0.0f};
    RectTransform* holder = nullptr;
};
