#include "platform/ui/Graphic.hpp"

#include "platform/ui/RectTransform.hpp"

RectTransform* Graphic::GetRectTransform() const {
    if (!rectTransform) rectTransform = GetComponent<RectTransform>();
    return rectTransform;
}

void Graphic::Awake() {
    RectTransform& rt = RectTransform::Of(GetGameObject());
    rectTransform = &rt;
    // One graphic per element, as layouts expect: the first one registered draws.
    if (!rt.graphic) rt.graphic = this;
}

namespace {
float Cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }
} // namespace

bool Graphic::Raycast(glm::vec2 p) const {
    if (!raycastTarget || !groupBlocksRaycasts) return false;
    // Inside the convex quad: on the same side of all four edges (either winding, so a
    // mirrored element is hit too). A collapsed quad has no inside.
    bool anyPositive = false, anyNegative = false, anyArea = false;
    for (std::size_t i = 0; i < 4; ++i) {
        const glm::vec2 a = corners[i], b = corners[(i + 1) % 4];
        const float side = Cross(b - a, p - a);
        anyPositive |= side > 0.0f;
        anyNegative |= side < 0.0f;
        anyArea |= Cross(b - a, corners[(i + 2) % 4] - a) != 0.0f;
    }
    return anyArea && !(anyPositive && anyNegative);
}

void Graphic::TransformQuad(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax,
                            std::array<RenderVertex, 4>& out) const {
    const glm::mat4& m = GetTransform().LocalToWorld();
    const Color c = DrawColor();
    const glm::vec2 local[4] = {{min.x, min.y}, {max.x, min.y}, {max.x, max.y}, {min.x, max.y}};
    const glm::vec2 uv[4] = {{uvMin.x, uvMin.y}, {uvMax.x, uvMin.y}, {uvMax.x, uvMax.y}, {uvMin.x, uvMax.y}};
    for (std::size_t i = 0; i < 4; ++i) out[i] = {glm::vec2(m * glm::vec4(local[i], 0.0f, 1.0f)), c, uv[i]};
}
