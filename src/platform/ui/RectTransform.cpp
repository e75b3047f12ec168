/*
 * Sizes are found by climbing from an element through its parents' rectangles until one belongs to
 * a canvas, while positions stay in the Transform and are corrected by differences. SyncLayoutIn
 * compares the offset that the anchors give now with the one already in the local position, and
 * moves the element by the change. Anchored positions are read and written after a sync, because
 * appliedOffset must be current before it is subtracted or added.
 */
#include "platform/ui/RectTransform.hpp"

#include <cmath>

#include "platform/ui/Canvas.hpp"

RectTransform& RectTransform::Of(GameObject& object) {
    if (auto* rt = object.GetComponent<RectTransform>()) return *rt;
    return *object.AddComponent<RectTransform>();
}

glm::vec2 RectTransform::SizeIn(glm::vec2 parentSize, glm::vec2 aMin, glm::vec2 aMax, glm::vec2 delta) {
    // A parent 400 wide with anchors 0.25 to 0.75 and a delta of -20 gives 400 * 0.5 - 20 = 180.
    return parentSize * (aMax - aMin) + delta;
}

// With a parent 400 wide, its pivot at 0.5, anchors 0 to 1 and an own pivot of 0, x is 400 * (0 -
// 0.5) = -200.
glm::vec2 RectTransform::OffsetIn(glm::vec2 parentSize, glm::vec2 parentPivot, glm::vec2 aMin, glm::vec2 aMax,
                                  glm::vec2 ownPivot) {
    // The anchor reference point (the anchors interpolated by the pivot) measured from
    // the parent's pivot.
    return parentSize * (glm::mix(aMin, aMax, ownPivot) - parentPivot);
}

RectTransform* RectTransform::ParentRect() const {
    const Transform* parent = GetTransform().Parent();
    return parent ? parent->GetGameObject().GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::RootCanvas() const {
    for (const RectTransform* rt = this; rt; rt = rt->ParentRect()) {
        // The search starts at the element itself and ends at the first parent without a
        // RectTransform, even if a canvas lies above it.
        if (rt->canvas) return rt->canvas;
    }
    return nullptr;
}

glm::vec2 RectTransform::ParentSize() const {
    const RectTransform* parent = ParentRect();
    return parent ? parent->Size() : glm::vec2(0.0f);
}

glm::vec2 RectTransform::ParentPivot() const {
    const RectTransform* parent = ParentRect();
    return parent ? parent->pivot : glm::vec2(0.5f);
}

glm::vec2 RectTransform::Size() const {
    // A canvas ends the climb, so its own anchors and sizeDelta play no part in its size.
    if (canvas) return canvas->Size();
    return SizeIn(ParentSize(), anchorMin, anchorMax, sizeDelta);
}

Rect RectTransform::GetRect() const {
    const glm::vec2 size = Size();
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Rect RectTransform::ScreenRect() const {
    const Rect r = GetRect();
    const glm::mat4& m = GetTransform().LocalToWorld();
    glm::vec2 lo(INFINITY), hi(-INFINITY);
    // All four corners are transformed, since under rotation any of them can be the outermost.
    for (const glm::vec2 corner : {glm::vec2(r.XMin(), r.YMin()), glm::vec2(r.XMax(), r.YMin()),
                                   glm::vec2(r.XMax(), r.YMax()), glm::vec2(r.XMin(), r.YMax())}) {
        const glm::vec2 p(m * glm::vec4(corner, 0.0f, 1.0f));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void RectTransform::SyncLayout() {
    const RectTransform* parent = ParentRect();
    if (parent) {
        SyncLayoutIn(parent->Size(), parent->pivot, true);
    } else {
        SyncLayoutIn(glm::vec2(0.0f), glm::vec2(0.5f), false);
    }
}

void RectTransform::SyncLayoutIn(glm::vec2 parentSize, glm::vec2 parentPivot, bool hasParentRect) {
    // The canvas places its own root element.
    if (canvas) return;
    Transform& t = GetTransform();
    const glm::vec2 offset =
        hasParentRect ? OffsetIn(parentSize, parentPivot, anchorMin, anchorMax, pivot) : glm::vec2(0.0f);
    if (!synced || syncedParent != t.Parent()) {
        // First look, or a new parent: the present placement stands.
        synced = true;
        syncedParent = t.Parent();
        appliedOffset = offset;
        return;
    }
    if (offset == appliedOffset) return;
    glm::vec3 local = t.LocalPosition();
    // Only the difference is added, so moves made directly on the Transform survive: when the
    // offset goes from -200 to -250, a local x of 30 becomes -20 and the anchored x stays 230.
    local.x += offset.x - appliedOffset.x;
    local.y += offset.y - appliedOffset.y;
    appliedOffset = offset;
    t.SetLocalPosition(local);
}

glm::vec2 RectTransform::AnchoredPosition() {
    SyncLayout();
    return glm::vec2(GetTransform().LocalPosition()) - appliedOffset;
}

void RectTransform::SetAnchoredPosition(glm::vec2 value) {
    SyncLayout();
    Transform& t = GetTransform();
    const glm::vec3 local = t.LocalPosition();
    const glm::vec3 next(value + appliedOffset, local.z);
    // The depth is kept, and an unchanged position is not written again.
    if (next != local) t.SetLocalPosition(next);
}

void RectTransform::SetAnchoredY(float y) { SetAnchoredPosition({AnchoredPosition().x, y}); }

void RectTransform::SetAnchorMin(glm::vec2 value) {
    Change([&] { anchorMin = value; });
}

void RectTransform::SetAnchorMax(glm::vec2 value) {
    Change([&] { anchorMax = value; });
}

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    Change([&] {
        anchorMin = min;
        anchorMax = max;
    });
}

void RectTransform::SetPivot(glm::vec2 value) {
    Change([&] { pivot = value; });
}

// The anchor offset does not depend on sizeDelta, so no sync is needed here.
void RectTransform::SetSizeDelta(glm::vec2 value) { sizeDelta = value; }

// The inverse of SizeIn: a size of 300 in a parent 400 wide with anchors 0 to 1 stores -100.
void RectTransform::SetSize(glm::vec2 size) { sizeDelta = size - ParentSize() * (anchorMax - anchorMin); }

void RectTransform::Stretch() {
    SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    sizeDelta = glm::vec2(0.0f);
    SetAnchoredPosition(glm::vec2(0.0f));
}
