/*
 * Copies the heroine's position and scale onto its own object each frame; without a level or
 * heroine the object stays as it was.
 */
#include "heroine/MirelFollower.hpp"

#include "foundation/LevelPlay.hpp"
#include "foundation/SceneLink.hpp"

void MirelFollower::Update() {
    const LevelPlay* level = SceneLink<LevelPlay>::Of(GetGameObject().GetScene());
    const Transform* mirel = level ? level->MirelTransform() : nullptr;
    if (!mirel) return;
    Transform& t = GetTransform();
    t.SetPosition(mirel->Position());
    t.SetLocalScale(mirel->LocalScale());
}
