#include "hud/LivesIndicator.hpp"

#include "gameplay/GameData.hpp"
#include "platform/core/Scene.hpp"
#include "platform/tween/Tweener.hpp"
#include "platform/ui/Image.hpp"

void LivesIndicator::Show(GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

void LivesIndicator::ResetLives() {
    livesCount = MaxLives;
    for (Image* life : Lives) {
        if (life) Show(&life->GetGameObject(), true);
    }
    for (GameObject* effect : LivesEffects) Show(effect, false);
}

void LivesIndicator::LoseLive() {
    if (livesCount < 1) return;
    const int n = --livesCount;
    if (Lives[n]) Show(&Lives[n]->GetGameObject(), false);
    GameObject* effect = LivesEffects[n];
    Show(effect, true);
    Ref<GameObject> effectRef(effect);
    GetGameObject().GetScene().Service<Tweener>().DelayedCall(this, 0.5f, [effectRef] {
        if (effectRef) effectRef->SetActive(false);
    });
}

void LivesIndicator::ReceiveLive() {
    if (livesCount > 2) return;
    Image* life = Lives[livesCount];
    ++livesCount;
    if (!life) return;
    GameObject& image = life->GetGameObject();
    image.GetTransform().SetLocalScale({3.0f, 3.0f, 1.0f});
    life->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    image.SetActive(true);

    Tweener& tweener = GetGameObject().GetScene().Service<Tweener>();
    Transform& row = GetTransform();
    tweener.Scale(image.GetTransform(), {1.0f, 1.0f, 1.0f}, GameData::LiveReceiveTime)
        .SetEase(Ease::EaseInCubic)
        .OnComplete([&tweener, &row] { tweener.Scale(row, {0.9f, 0.9f, 1.0f}, 0.1f).SetPingPong(1); });
    tweener.Fade(image, 1.0f, 0.3f, FadeScope::WithChildren);
}
