#include "heroine/MirelFollower.hpp"

#include "gameplay/GameManager.hpp"
#include "heroine/Mirel.hpp"

void MirelFollower::Update() {
    const GameManager* manager = GameManager::Instance();
    const Mirel* mirel = manager ? manager->Mirel : nullptr;
    if (!mirel) return;
    Transform& t = GetTransform();
    t.SetPosition(mirel->GetTransform().Position());
    t.SetLocalScale(mirel->GetTransform().LocalScale());
}
