#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.hpp"
#include "platform/core/Rect.hpp"

class Canvas;
class CanvasGroup;
class Graphic;

// The layout of a UI element inside its parent's rectangle. The UI tree is the
// objects' Transform hierarchy under a Canvas; units are canvas units (reference
// pixels), which the canvas's scale turns into screen pixels.
//
//   anchorMin/anchorMax  fractions (0..1) of the parent's rectangle; equal anchors pin
//                        a point, different anchors stretch with the parent;
//   pivot                fraction of this rectangle that its position refers to, and
//                        the centre of its rotation and scale;
//   sizeDelta            the size, less the stretch of the anchors (with equal anchors
//                        it is the size);
//   anchoredPosition     the pivot's offset from the anchor reference point (the
//                        anchors' point interpolated by the pivot).
//
// The Transform's local position stays the truth for the pivot's place (so moves and
// tweens of local x and y work on UI elements): anchoredPosition is the local position
// less the offset that the anchors give inside the parent. When the parent's size or
// this element's anchors or pivot change, the local position follows so that
// anchoredPosition stays, as a layout does; when the element is re-parented its world
// placement stays and anchoredPosition is re-read. A new element's anchoredPosition is
// its local position less that offset (with the default centred anchors and a centred
// parent pivot, the two are equal).
class RectTransform : public Component {
public:
    // The RectTransform of an object, added when it has none (scene builders use it).
    static RectTransform& Of(GameObject& object);

    glm::vec2 AnchorMin() const { return anchorMin; }
    glm::vec2 AnchorMax() const { return anchorMax; }
    void SetAnchorMin(glm::vec2 value);
    void SetAnchorMax(glm::vec2 value);
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    glm::vec2 Pivot() const { return pivot; }
    void SetPivot(glm::vec2 value);
    glm::vec2 SizeDelta() const { return sizeDelta; }
    void SetSizeDelta(glm::vec2 value);
    // Sets sizeDelta so that the rectangle has this size with the present anchors.
    void SetSize(glm::vec2 size);

    glm::vec2 AnchoredPosition();
    void SetAnchoredPosition(glm::vec2 value);
    float AnchoredY() { return AnchoredPosition().y; }
    void SetAnchoredY(float y);

    // Fills the parent: anchors (0,0)-(1,1), sizeDelta 0, anchoredPosition 0.
    void Stretch();

    // The rectangle in this element's own units, relative to its pivot
    // (x = -pivot.x * width), like the rect that layouts and the HUD mapping read.
    Rect GetRect() const;
    glm::vec2 Size() const;
    // Axis-aligned bounds of the rectangle on the screen, in pixels (bottom-left origin).
    Rect ScreenRect() const;

    RectTransform* ParentRect() const;
    // The canvas at the root of this element's tree, or nullptr when it has none.
    Canvas* RootCanvas() const;

    // Pure layout maths (tested against a table): the size of a rectangle and the offset of
    // its pivot from the parent's pivot, for a parent of `parentSize` with `parentPivot`.
    static glm::vec2 SizeIn(glm::vec2 parentSize, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 sizeDelta);
    static glm::vec2 OffsetIn(glm::vec2 parentSize, glm::vec2 parentPivot, glm::vec2 anchorMin, glm::vec2 anchorMax,
                              glm::vec2 pivot);

    // Brings the local position in line with the parent's present size (see above).
    // The canvas does it for every element before drawing and raycasting.
    void SyncLayout();

    // The rectangle as of its canvas's last Rebuild (what was drawn and raycast).
    Rect LayoutRect() const { return {-pivot.x * layoutSize.x, -pivot.y * layoutSize.y, layoutSize.x, layoutSize.y}; }

    // The element's graphic and canvas group (they register on Awake), so the canvas
    // walk finds them without searching the object's components.
    Graphic* GetGraphic() const { return graphic; }
    CanvasGroup* GetCanvasGroup() const { return group; }

private:
    friend class Canvas;
    friend class Graphic;
    friend class CanvasGroup;
    // SyncLayout for a known parent rectangle (none: parentSize 0).
    void SyncLayoutIn(glm::vec2 parentSize, glm::vec2 parentPivot, bool hasParentRect);
    // Applies a change of anchors, pivot or size while keeping anchoredPosition.
    template <class F>
    void Change(F&& change) {
        SyncLayout();
        change();
        SyncLayout();
    }
    glm::vec2 ParentSize() const;
    glm::vec2 ParentPivot() const;

    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 sizeDelta{100.0f};
    // The anchor offset already contained in the local position, and the parent it was
    // computed for.
    glm::vec2 appliedOffset{0.0f};
    const Transform* syncedParent = nullptr;
    bool synced = false;
    // Set by a Canvas on its own object: the element is the canvas's full-screen root.
    Canvas* canvas = nullptr;
    Graphic* graphic = nullptr;
    CanvasGroup* group = nullptr;
    glm::vec2 layoutSize{0.0f};
};
