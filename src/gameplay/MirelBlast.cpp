#include "gameplay/MirelBlast.hpp"

#include "foundation/GameData.hpp"
#include "platform/core/Scene.hpp"
#include "platform/physics/Collider2D.hpp"
#include "platform/tween/Tweener.hpp"
#include "tunnel/TunnelItemsGenerator.hpp"
#include "tunnel/items/BaseCard.hpp"

void MirelBlast::StartBlast() {
    GameObject& object = GetGameObject();
    Tweener& tweener = object.GetScene().Service<Tweener>();
    // A blast started while the last one still grows starts over.
    tweener.CancelAll(object);
    object.SetActive(true);
    object.GetTransform().SetLocalScale({0.0f, 0.0f, 1.0f});
    tweener.Scale(object.GetTransform(), {FullScale, FullScale, 1.0f}, GameData::CheshirBlastWaveTime)
        .OnComplete([this] {
            GetGameObject().SetActive(false);
            // Put away at its resting size, which the next level's warm-up measures its
            // wave's growth from.
            GetGameObject().GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
        });
}

void MirelBlast::OnTriggerEnter2D(Collider2D& other) {
    GameObject& object = other.GetGameObject();
    if (!object.CompareTag(GameData::TunnelItemTag)) return;
    auto* card = object.GetComponent<BaseCard>();
    if (card && TunnelItemsGenerator) TunnelItemsGenerator->UtilizeItem(*card);
}
