#pragma once

#include <array>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.hpp"
#include "platform/render/RenderBackend.hpp"
#include "platform/render/ScreenDrawer.hpp"
#include "platform/render/SpriteRasterSource.hpp"
#include "platform/ui/Graphic.hpp"

class PicturesOnDemand;
class RectTransform;

// The root of a screen-space UI tree: put it on a root object; every descendant with a
// RectTransform is laid out in the canvas's units and drawn after the world, in
// hierarchy order (parents before children, children in order), so later siblings are
// on top. Canvases draw by SortingOrder (lower first), then by enabling order.
//
// Scale: the canvas is laid out at a reference resolution (1080 x 1920 by default) and
// scaled to the screen by
//     scale = 2 ^ lerp(log2(screenW / refW), log2(screenH / refH), match)
// the usual blend of matching width (match 0) and height (match 1). Rosefall matches
// the width (match 0, the default): the game is a portrait game whose world is sized
// from the view's width, so the HUD keeps its horizontal layout on every phone, taller
// phones just show more height; wide screens are handled by ScaleContainer.
// The canvas's own RectTransform covers the screen: Size() = screen / scale, pivot at
// its centre, and its Transform sits at the screen's centre with that scale, so the
// world space of the UI tree is screen pixels.
class Canvas : public Component, public ScreenDrawer, public SpriteRasterSource {
public:
    static constexpr glm::vec2 DefaultReferenceResolution{1080.0f, 1920.0f};

    static float ComputeScaleFactor(glm::vec2 screenPixels, glm::vec2 referenceResolution, float matchWidthOrHeight);

    glm::vec2 ReferenceResolution() const { return referenceResolution; }
    void SetReferenceResolution(glm::vec2 value) { referenceResolution = value; }
    float MatchWidthOrHeight() const { return match; }
    void SetMatchWidthOrHeight(float value);
    // Screen pixels per canvas unit, for the present screen size.
    float ScaleFactor() const;
    // The canvas in canvas units: the screen size divided by the scale factor.
    glm::vec2 Size() const;

    int SortingOrder() const { return sortingOrder; }
    void SetSortingOrder(int value);
    int ScreenDrawOrder() const override { return sortingOrder; }

    RectTransform& GetRectTransform();

    // Lays out the whole tree (canvas placement and every element's SyncLayout) and lists
    // its visible graphics in drawing order, with their opacity and raycast state from
    // their canvas groups. Drawing and raycasts call it, so both see the tree as it is.
    void Rebuild();
    // The graphics of the last Rebuild, bottom first.
    const std::vector<Graphic*>& Graphics() const { return graphics; }
    // The topmost graphic of the last Rebuild under a screen point that takes
    // raycasts, or nullptr.
    Graphic* RaycastTopmost(glm::vec2 screenPoint) const;

    void DrawScreen(RenderBackend& backend) override;
    // Every image under the canvas, hidden ones too, laid out as if shown, but for those
    // under a PicturesOnDemand, which are listed only for it:
    void ListRasters(std::vector<SpriteRasterRequest>& out) override;
    // the images whose nearest PicturesOnDemand above them is `pictures`.
    void ListRastersOf(const PicturesOnDemand& pictures, std::vector<SpriteRasterRequest>& out);
    void PrepareTexts(RenderBackend& backend) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct GroupState {
        float alpha;
        bool interactable;
        bool blocksRaycasts;
    };
    // The rectangle that an element's children are laid out in.
    struct ParentLayout {
        glm::vec2 size;
        glm::vec2 pivot;
        bool isRect;
    };
    void PlaceRoot();
    // Lays out and lists the shown graphics; with `everything`, the hidden ones too, and
    // for each the PicturesOnDemand it is under (in onDemand), `owner` this far down.
    void Collect(Transform& transform, const ParentLayout& parent, GroupState state, bool everything = false,
                 const PicturesOnDemand* owner = nullptr);
    // Lays out and lists every graphic, shown or not; false before the canvas woke.
    bool CollectEverything();
    // The images of the graphics CollectEverything listed under `owner` (none: nullptr).
    void ListCollected(const PicturesOnDemand* owner, std::vector<SpriteRasterRequest>& out);
    static bool UnderACanvas(const Transform& transform);
    void Flush(RenderBackend& backend);
    // Adds a quad to the batch, drawing the batch first when the texture changes.
    void Append(RenderBackend& backend, const TexturedQuad& quad);

    glm::vec2 referenceResolution = DefaultReferenceResolution;
    float match = 0.0f;
    int sortingOrder = 0;
    RectTransform* rect = nullptr;
    // Scale and size of the last PlaceRoot.
    float placedScale = 1.0f;
    glm::vec2 placedSize{0.0f};
    std::vector<Graphic*> graphics;
    std::vector<const PicturesOnDemand*> onDemand;  // by graphic, after CollectEverything
    // The draw batch: consecutive quads with the same texture go out in one call.
    std::vector<RenderVertex> vertices;
    std::vector<int> indices;
    TextureId batchTexture = NoTexture;
    std::vector<TexturedQuad> pieces;  // one graphic's quads, kept so drawing them allocates nothing
};
