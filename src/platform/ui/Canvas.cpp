/*
 * Lays out a UI tree in canvas units, lists its graphics bottom first and draws them in batches by
 * texture. Rebuild places the root on the screen, then Collect walks down, passing each parent's
 * size and group state to its children and storing corners and opacity on the graphics; drawing
 * and raycasts read that list. The listing of images and the preparing of texts borrow the same
 * list for hidden elements too, so they must end with a Rebuild that restores the shown ones.
 */
#include "platform/ui/Canvas.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/Scene.hpp"
#include "platform/core/Screen.hpp"
#include "platform/render/RenderWorld.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/CanvasRegistry.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/PicturesOnDemand.hpp"
#include "platform/ui/RectTransform.hpp"

float Canvas::ComputeScaleFactor(glm::vec2 screen, glm::vec2 reference, float matchWidthOrHeight) {
    // A zero size would make the division or the logarithm infinite or undefined, so such input
    // gets a neutral scale.
    if (reference.x <= 0.0f || reference.y <= 0.0f || screen.x <= 0.0f || screen.y <= 0.0f) return 1.0f;
    const float byWidth = std::log2(screen.x / reference.x);
    const float byHeight = std::log2(screen.y / reference.y);
    // Blending logarithms makes doubling and halving cancel out: ratios 2 and 0.5 at match 0.5
    // give 2^0 = 1, where a plain average would give 1.25.
    return std::exp2(glm::mix(byWidth, byHeight, std::clamp(matchWidthOrHeight, 0.0f, 1.0f)));
}

void Canvas::SetMatchWidthOrHeight(float value) { match = std::clamp(value, 0.0f, 1.0f); }

float Canvas::ScaleFactor() const {
    return ComputeScaleFactor({static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())},
                              referenceResolution, match);
}

glm::vec2 Canvas::Size() const {
    // With the default reference and match 0, a 1440 x 3200 screen has scale 1.333 and a size of
    // 1080 x 2400 units.
    return glm::vec2(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())) / ScaleFactor();
}

void Canvas::SetSortingOrder(int value) {
    if (value == sortingOrder) return;
    sortingOrder = value;
    // RenderWorld sorts its drawers on every frame; the raycast order is cached.
    if (auto* registry = GetGameObject().GetScene().FindService<CanvasRegistry>()) registry->MarkUnsorted();
}

RectTransform& Canvas::GetRectTransform() {
    // Made on first use and cached. The pivot must be the centre because PlaceRoot puts the
    // transform at the middle of the screen.
    if (!rect) {
        rect = &RectTransform::Of(GetGameObject());
        rect->canvas = this;
        rect->pivot = glm::vec2(0.5f);
    }
    return *rect;
}

void Canvas::Awake() {
    GetRectTransform();
    PlaceRoot();
}

void Canvas::OnEnable() {
    Scene& scene = GetGameObject().GetScene();
    scene.Service<RenderWorld>().AddScreenDrawer(this);
    scene.Service<CanvasRegistry>().Add(this);
}

void Canvas::OnDisable() {
    Scene& scene = GetGameObject().GetScene();
    // The services are looked up with a null test here, so disabling also works when the scene has
    // none to leave.
    if (auto* world = scene.FindService<RenderWorld>()) world->RemoveScreenDrawer(this);
    if (auto* registry = scene.FindService<CanvasRegistry>()) registry->Remove(this);
}

void Canvas::PlaceRoot() {
    Transform& t = GetTransform();
    placedScale = ScaleFactor();
    const glm::vec2 screen(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
    placedSize = screen / placedScale;
    // The z of the transform is kept; x and y are overwritten with the screen's centre.
    const glm::vec3 centre(screen * 0.5f, t.LocalPosition().z);
    // Written only on change: a transform change re-versions the whole tree.
    if (t.LocalPosition() != centre) t.SetLocalPosition(centre);
    const glm::vec3 scale(placedScale, placedScale, 1.0f);
    if (t.LocalScale() != scale) t.SetLocalScale(scale);
}

void Canvas::Rebuild() {
    GetRectTransform();
    // The root goes first: the walk turns corners into screen pixels through its transform, and
    // placedSize is the size its children are laid out in.
    PlaceRoot();
    graphics.clear();
    // Set here because Collect skips the sizing step for the canvas's own rectangle.
    rect->layoutSize = placedSize;
    const ParentLayout none{glm::vec2(0.0f), glm::vec2(0.5f), false};
    Collect(GetTransform(), none, {1.0f, true, true});
}

namespace {
RectTransform* RectOf(const GameObject& object) {
    // RectTransform::Of puts it first on UI objects, so this usually looks at one component.
    for (const auto& component : object.Components()) {
        if (auto* rt = dynamic_cast<RectTransform*>(component.get())) return rt;
    }
    return nullptr;
}

// The graphic that will register itself with the object's rectangle when it first wakes.
Graphic* FirstGraphic(const GameObject& object) {
    for (const auto& component : object.Components()) {
        if (auto* graphic = dynamic_cast<Graphic*>(component.get())) return graphic;
    }
    return nullptr;
}
} // namespace

// One walk lays out and lists: each element is sized from its parent's size passed down,
// so no element looks its ancestors up again.
void Canvas::Collect(Transform& transform, const ParentLayout& parent, GroupState state, bool everything,
                     const PicturesOnDemand* owner) {
    GameObject& object = transform.GetGameObject();
    // Returning here drops the whole subtree. An object about to be destroyed is left out even
    // when everything is listed.
    if (object.IsDestroyPending() || (!everything && !object.ActiveInHierarchy())) return;
    if (everything) {
        // The nearest one wins: a nested PicturesOnDemand replaces the owner passed from above for
        // itself and its subtree.
        if (const auto* pictures = object.GetComponent<PicturesOnDemand>()) owner = pictures;
    }
    RectTransform* rt = RectOf(object);
    // An object without a rectangle hands its children a zero size and isRect false, while the
    // group state passes through it unchanged.
    ParentLayout mine{glm::vec2(0.0f), glm::vec2(0.5f), false};
    if (rt) {
        if (rt != rect) {
            rt->SyncLayoutIn(parent.size, parent.pivot, parent.isRect);
            rt->layoutSize = RectTransform::SizeIn(parent.size, rt->anchorMin, rt->anchorMax, rt->sizeDelta);
        }
        mine = {rt->layoutSize, rt->pivot, true};
        // Groups of alpha 0.5 inside 0.5 give 0.25, but an inner one that ignores its parents
        // starts afresh at 0.5. The state is a copy, so siblings are not affected. A disabled
        // group changes nothing.
        if (CanvasGroup* group = rt->group; group && group->IsActiveAndEnabled()) {
            if (group->IgnoreParentGroups()) {
                state = {group->Alpha(), group->Interactable(), group->BlocksRaycasts()};
            } else {
                state = {state.alpha * group->Alpha(), state.interactable && group->Interactable(),
                         state.blocksRaycasts && group->BlocksRaycasts()};
            }
        }
        Graphic* graphic = rt->graphic;
        // One never shown has not woken to register itself; a listing of everything
        // (the warm-up) finds it all the same.
        if (!graphic && everything) graphic = FirstGraphic(object);
        if (graphic && (everything || graphic->IsActiveAndEnabled())) {
            graphic->groupAlpha = state.alpha;
            graphic->groupBlocksRaycasts = state.blocksRaycasts;
            // Read after layoutSize is set above, so the corners follow this walk's layout. They
            // run around the rectangle from its minimum corner, in screen pixels.
            const Rect r = rt->LayoutRect();
            const glm::mat4& m = transform.LocalToWorld();
            const glm::vec2 local[4] = {{r.XMin(), r.YMin()}, {r.XMax(), r.YMin()}, {r.XMax(), r.YMax()},
                                        {r.XMin(), r.YMax()}};
            for (std::size_t i = 0; i < 4; ++i) graphic->corners[i] = glm::vec2(m * glm::vec4(local[i], 0.0f, 1.0f));
            // Added before the children are visited, which puts parents beneath their children in
            // drawing order.
            graphics.push_back(graphic);
            // Kept in step with graphics, one entry for each, so that ListCollected can pair them
            // by index.
            if (everything) onDemand.push_back(owner);
        }
    }
    for (Transform* child : transform.Children()) Collect(*child, mine, state, everything, owner);
}

bool Canvas::CollectEverything() {
    // A canvas that never woke has no layout yet (and listing must add no component).
    if (!rect) return false;
    // From here the list holds hidden graphics as well, so a caller must call Rebuild before
    // anything raycasts against it.
    PlaceRoot();
    graphics.clear();
    onDemand.clear();
    rect->layoutSize = placedSize;
    const ParentLayout none{glm::vec2(0.0f), glm::vec2(0.5f), false};
    Collect(GetTransform(), none, {1.0f, true, true}, true);
    return true;
}

void Canvas::ListCollected(const PicturesOnDemand* owner, std::vector<SpriteRasterRequest>& out) {
    for (std::size_t i = 0; i < graphics.size(); ++i) {
        // A null owner matches the graphics that have no PicturesOnDemand above them. This has to
        // run before the Rebuild below, which replaces graphics but leaves onDemand as it was.
        if (onDemand[i] == owner) graphics[i]->ListRasters(out);
    }
    // Back to the shown tree's layout and list, for raycasts before the next draw.
    Rebuild();
}

void Canvas::ListRasters(std::vector<SpriteRasterRequest>& out) {
    if (CollectEverything()) ListCollected(nullptr, out);
}

void Canvas::ListRastersOf(const PicturesOnDemand& pictures, std::vector<SpriteRasterRequest>& out) {
    if (CollectEverything()) ListCollected(&pictures, out);
}

void Canvas::PrepareTexts(RenderBackend& backend) {
    if (!CollectEverything()) return;
    // Texts are prepared at the scale CollectEverything has just placed, the one they will be
    // drawn at while the screen size stays the same.
    for (Graphic* graphic : graphics) graphic->PrepareTexts(backend, placedScale);
    Rebuild();
    // Labels waiting outside every canvas (pooled floating scores) are drawn under one
    // once shown, at its scale: they are made here too.
    for (const auto& object : GetGameObject().GetScene().Objects()) {
        // Objects under another canvas are skipped too, since their scale is that canvas's own.
        if (UnderACanvas(object->GetTransform())) continue;
        for (const auto& component : object->Components()) {
            if (auto* graphic = dynamic_cast<Graphic*>(component.get())) graphic->PrepareTexts(backend, placedScale);
        }
    }
}

bool Canvas::UnderACanvas(const Transform& transform) {
    // The walk includes the object itself, so a canvas counts as being under a canvas.
    for (const Transform* t = &transform; t; t = t->Parent()) {
        if (t->GetGameObject().GetComponent<Canvas>()) return true;
    }
    return false;
}

Graphic* Canvas::RaycastTopmost(glm::vec2 screenPoint) const {
    // Backwards, because the graphic drawn last lies on top.
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
        if ((*it)->Raycast(screenPoint)) return *it;
    }
    return nullptr;
}

void Canvas::DrawScreen(RenderBackend& backend) {
    Rebuild();
    const float scale = placedScale;
    TexturedQuad quad;
    for (Graphic* graphic : graphics) {
        pieces.clear();
        // The quad is reused, so its texture is reset to keep one graphic's texture from carrying
        // over to the next.
        quad.texture = NoTexture;
        // A graphic made of several quads fills pieces; when this returns false, the single-quad
        // form is tried, and if that fails too nothing is drawn for it.
        if (graphic->BuildQuads(backend, scale, pieces)) {
            for (const TexturedQuad& piece : pieces) Append(backend, piece);
        } else if (graphic->BuildQuad(backend, scale, quad.vertices, quad.texture)) {
            Append(backend, quad);
        }
    }
    // Append draws a batch just when the texture changes, so the last one is still waiting here.
    Flush(backend);
}

void Canvas::Append(RenderBackend& backend, const TexturedQuad& quad) {
    // Batches follow drawing order and are not regrouped: textures A, A, B, A take three draw
    // calls, which keeps overlapping graphics correctly layered.
    if (quad.texture != batchTexture && !indices.empty()) Flush(backend);
    batchTexture = quad.texture;
    // Taken before the vertices are added, so the indices point at this quad's own: the second
    // quad in a batch has base 4 and the triangles 4, 5, 6 and 4, 6, 7.
    const int base = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), quad.vertices.begin(), quad.vertices.end());
    for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
}

void Canvas::Flush(RenderBackend& backend) {
    if (!indices.empty()) backend.DrawGeometry(batchTexture, vertices, indices, BlendMode::Alpha);
    // Cleared even when nothing was drawn, so each batch starts with indices from 0.
    vertices.clear();
    indices.clear();
    batchTexture = NoTexture;
}
