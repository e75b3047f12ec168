/*
 * Starts and stops the magnet by showing and hiding its object, growing its area from nothing on
 * each start, and tells the non-card items that enter it to start magnetizing.
 */
#include "gameplay/MirelMagnet.hpp"

#include "foundation/GameData.hpp"
#include "platform/core/Scene.hpp"
#include "platform/physics/Collider2D.hpp"
#include "platform/tween/Tweener.hpp"
#include "tunnel/items/BaseCard.hpp"

void MirelMagnet::StartMagnet() {
    GameObject& object = GetGameObject();
    object.SetActive(true);
    object.GetTransform().SetLocalScale({0.0f, 0.0f, 1.0f});
    object.GetScene().Service<Tweener>().Scale(object.GetTransform(), {FullScale, FullScale, 1.0f}, GrowTime);
}

void MirelMagnet::StopMagnet() { GetGameObject().SetActive(false); }

// Hidden, it rests at its built size, which the ring's raster growth is measured from.
void MirelMagnet::OnDisable() { GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f}); }

void MirelMagnet::OnTriggerEnter2D(Collider2D& other) {
    GameObject& object = other.GetGameObject();
    if (!object.CompareTag(GameData::TunnelItemTag)) return;
    auto* item = object.GetComponent<TunnelItem>();
    // The lookup is by the base TunnelItem, which cards share, so the cast is what keeps them from
    // being pulled.
    if (item && !dynamic_cast<BaseCard*>(item)) item->StartMagnetizing();
}
