/*
 * Places, sizes and moves a tunnel item. It is driven either by its mover or by the magnet:
 * StartMagnetizing switches the mover off and Update then pulls the item along, until Init resets
 * both for the next use.
 */
#include "tunnel/items/TunnelItem.hpp"

#include "foundation/GameData.hpp"
#include "foundation/LevelPlay.hpp"
#include "foundation/SceneLink.hpp"
#include "platform/core/Time.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "tunnel/movers/TunnelItemMover.hpp"
#include "foundation/ScreenGeometry.hpp"

void TunnelItem::Init(float x, float y) {
    GetTransform().SetPosition({x, y, 0.0f});
    isMagnetizing = false;
    if (TunnelItemMover* mover = Mover()) mover->SetEnabled(true);
}

void TunnelItem::SizeAndName(const SpriteRenderer* renderer, float widthFraction, const std::string& name) {
    GetGameObject().SetName(name);
    const float boundsWidth = renderer ? renderer->LocalBounds().width : 0.0f;
    // Avoids dividing by zero; the name is already set and the scale stays as it was.
    if (boundsWidth <= 0.0f) return;
    ScreenGeometry& view = ScreenGeometry::Of(GetGameObject().GetScene());
    // With a screen width of 10, a fraction of 0.1, bounds 2 wide and a correction of 1, k is 0.5
    // and the picture 1 wide.
    const float k = view.ScreenRect().width * widthFraction / boundsWidth * view.RatioCorrection();
    GetTransform().SetLocalScale({k, k, 1.0f});
}

TunnelItemMover* TunnelItem::Mover() const { return GetComponent<TunnelItemMover>(); }

void TunnelItem::StartMagnetizing() {
    if (isMagnetizing) return;
    isMagnetizing = true;
    if (TunnelItemMover* mover = Mover()) mover->SetEnabled(false);
}

void TunnelItem::Update() {
    if (isMagnetizing) FollowMagnetizing();
}

void TunnelItem::FollowMagnetizing() {
    const LevelPlay* level = SceneLink<LevelPlay>::Of(GetGameObject().GetScene());
    const Transform* heroine = level ? level->MirelTransform() : nullptr;
    // With no heroine to follow, the item waits in place, still magnetized.
    if (!heroine) return;
    const glm::vec3 target = heroine->Position();
    const glm::vec3 position = GetTransform().Position();
    const glm::vec3 gap = target - position;
    const float distance = glm::length(gap);
    // Scaling by frame time keeps the speed independent of the frame rate. At distance 5 a step of
    // 2 covers 2/5 of the gap.
    const float step = GameData::CheshirMagnetMagnetizedSpeed * Time::DeltaTime();
    // Never overshoot: the last step lands on her.
    GetTransform().SetPosition(distance <= step ? target : position + gap * (step / distance));
}
