#pragma once

#include <array>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.hpp"
#include "platform/render/Color.hpp"
#include "platform/render/RenderBackend.hpp"
#include "platform/tween/IFadeable.hpp"

class RectTransform;

// A quad of screen pixels and its texture, as a canvas draws it.
struct TexturedQuad {
    std::array<RenderVertex, 4> vertices;
    TextureId texture = NoTexture;
};

// Base of what a canvas draws (Image, Text): a colour whose alpha is the opacity that
// fades change, and whether the element is a raycast target (takes touches). A raycast
// target takes touches even when fully transparent, which is what invisible blockers
// are made of. Needs a RectTransform on its object (added on Awake if missing; scene
// builders add it first with RectTransform::Of to lay the element out).
class Graphic : public Component, public IFadeable {
public:
    Color GetColor() const { return color; }
    void SetColor(Color value) { color = value; }
    float Opacity() const override { return color.a; }
    void SetOpacity(float value) override { color.a = value; }

    bool RaycastTarget() const { return raycastTarget; }
    void SetRaycastTarget(bool value) { raycastTarget = value; }

    RectTransform* GetRectTransform() const;

    // State from the last canvas Rebuild: opacity of the enclosing canvas groups (times
    // the colour's alpha when drawn), whether the groups let raycasts through, and the
    // rectangle's corners on the screen (bottom-left, bottom-right, top-right, top-left).
    float GroupAlpha() const { return groupAlpha; }
    bool GroupBlocksRaycasts() const { return groupBlocksRaycasts; }
    const std::array<glm::vec2, 4>& ScreenCorners() const { return corners; }
    // A raycast target under the groups' leave, and the point inside its rectangle.
    bool Raycast(glm::vec2 screenPoint) const;

    // The quad to draw (screen pixels, colour with the groups' opacity applied) and its
    // texture; false when there is nothing to show. Called by the canvas after Rebuild.
    virtual bool BuildQuad(RenderBackend& backend, float canvasScale, std::array<RenderVertex, 4>& out,
                           TextureId& texture) = 0;
    // Several quads instead of BuildQuad's one (a text drawn glyph by glyph), appended to
    // `out` in drawing order; false when the element draws through BuildQuad.
    virtual bool BuildQuads(RenderBackend& /*backend*/, float /*canvasScale*/, std::vector<TexturedQuad>& /*out*/) {
        return false;
    }
    // The sprite BuildQuad would rasterise, at the size it would ask for (after a layout).
    virtual void ListRasters(std::vector<SpriteRasterRequest>& /*out*/) const {}
    // Makes the text textures the element will draw once shown (after a layout).
    virtual void PrepareTexts(RenderBackend& /*backend*/, float /*canvasScale*/) {}

    void Awake() override;

protected:
    // The colour as drawn: the groups' opacity multiplies the alpha.
    Color DrawColor() const { return color.WithAlpha(color.a * groupAlpha); }
    // The quad of a local rectangle (min, max corners) with its uvs at those corners.
    void TransformQuad(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax,
                       std::array<RenderVertex, 4>& out) const;

private:
    friend class Canvas;
    Color color = Color::White();
    bool raycastTarget = true;
    mutable RectTransform* rectTransform = nullptr;
    float groupAlpha = 1.0f;
    bool groupBlocksRaycasts = true;
    std::array<glm::vec2, 4> corners{};
};
