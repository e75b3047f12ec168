/*
 * Compares the sprite's own bounds with the camera's view, scales it by the ratio and then places
 * it. Awake has to find the renderer first, since SetFit and SetAnchor do nothing without one.
 */
#include "ui/layout/LayoutableSprite.hpp"

#include <algorithm>

#include "platform/core/Log.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "ui/ViewManager.hpp"

void LayoutableSprite::Awake() {
    Renderer = GetGameObject().GetComponent<SpriteRenderer>();
    if (!Renderer) {
        Log::Warning("FullscreenSprite, Renderer not found");
        return;
    }
    SetFit();
    SetAnchor();
}

void LayoutableSprite::SetFit() {
    if (!Renderer) return;
    ViewManager* manager = ViewManager::Instance();
    if (!manager) return;
    const Rect view = manager->ScreenRect();
    const glm::vec2 own = Renderer->LocalBounds().Size();
    // A side of zero would be a division by zero below, so such a sprite keeps its scale.
    if (own.x <= 0.0f || own.y <= 0.0f) return;
    const float byWidth = view.width / own.x;
    const float byHeight = view.height / own.y;
    glm::vec2 scale;
    switch (Fit) {
    case FitType::FitWidth: scale = {byWidth, byWidth}; break;
    case FitType::FitHeight: scale = {byHeight, byHeight}; break;
    // The larger factor covers the whole view and may overhang it: a 4 by 5 sprite in a 6 by 10
    // view has factors 1.5 and 2, takes 2 and becomes 8 by 10.
    case FitType::FitMinimal: scale = glm::vec2(std::max(byWidth, byHeight)); break;
    case FitType::Fill: scale = {byWidth, byHeight}; break;
    case FitType::None:
    default: return;
    }
    Transform& t = Renderer->GetTransform();
    t.SetLocalScale({scale.x, scale.y, t.LocalScale().z});
}

void LayoutableSprite::SetAnchor() {
    if (!Renderer || Anchor != AnchorType::MiddleCenter) return;
    Transform& t = Renderer->GetTransform();
    t.SetLocalPosition({0.0f, 0.0f, t.LocalPosition().z});
}
