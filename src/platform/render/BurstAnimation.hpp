#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.hpp"
#include "platform/render/Color.hpp"

class SpriteRenderer;

// A one-shot burst played each time its object is shown: the object's own sprite (the
// flash) grows from StartScale to EndScale and fades out, while its child sprites (the
// pieces) fly out from the centre to their rest places, turn, and fade out. After
// Duration everything stays transparent until the object is shown again; hidden, it
// rests in its first pose, so a warm-up rasterises it from there with the sprites'
// raster growth (EndScale / StartScale). It steps itself, on the game's time, and
// allocates nothing after Awake.
class BurstAnimation : public Component {
public:
    float Duration = 0.6f;
    float StartScale = 0.35f;
    float EndScale = 1.25f;
    // Fraction of the way out the pieces start from.
    float PieceStart = 0.15f;
    // Degrees the pieces turn over the burst.
    float PieceSpin = 90.0f;

    // 0 when shown, 1 once the burst is over.
    float Progress() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Piece {
        Transform* transform = nullptr;
        SpriteRenderer* renderer = nullptr;
        glm::vec3 rest{0.0f};
        float restAngle = 0.0f;
        Color color = Color::White();
    };
    void Apply(float t);

    SpriteRenderer* flash = nullptr;
    Color flashColor = Color::White();
    glm::vec3 flashScale{1.0f};
    std::vector<Piece> pieces;
    float elapsed = 0.0f;
};
