#include "hud/LivesIndicator.hpp"

#include "foundation/GameData.hpp"
#include "platform/core/Scene.hpp"
#include "platform/tween/Tweener.hpp"
#include "platform/ui/Image.hpp"

namespace {
// How long a lost life's effect shows.
constexpr float LossEffectTime = 0.5f;
// How long a regained life takes to fade in.
constexpr float RegainFadeTime = 0.3f;
// The row's pulse after a regained life: down to this scale and back, each way this long.
constexpr float RowPulseScale = 0.9f;
constexpr float RowPulseTime = 0.1f;
}  // namespace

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
    if (!effect) return;
    Show(effect, true);
    // Bound to the effect itself: the call stops if the effect goes first, and the small
    // capture keeps a lost life free of heap allocations.
    GetGameObject().GetScene().Service<Tweener>().DelayedCall(effect, LossEffectTime, [effect] { effect->SetActive(false); });
}

void LivesIndicator::ReceiveLive() {
    if (IsMaxLives()) return;
    Image* life = Lives[livesCount];
    ++livesCount;
    if (!life) return;
    GameObject& image = life->GetGameObject();
    image.GetTransform().SetLocalScale({RegainStartScale, RegainStartScale, 1.0f});
    life->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    image.SetActive(true);

    Tweener& tweener = GetGameObject().GetScene().Service<Tweener>();
    tweener.Scale(image.GetTransform(), {1.0f, 1.0f, 1.0f}, GameData::LiveReceiveTime)
        .SetEase(Ease::EaseInCubic)
        .OnComplete([self = Ref<LivesIndicator>(this)] {
            if (self) self->PulseRow();
        });
    tweener.Fade(image, 1.0f, RegainFadeTime, FadeScope::WithChildren);
}

void LivesIndicator::PulseRow() {
    Tweener& tweener = GetGameObject().GetScene().Service<Tweener>();
    Transform& row = GetTransform();
    // A pulse still running would hand its shrunken scale to the new one as the scale to
    // come back to, and the row would stay shrunk for good: restart from the rest scale.
    if (rowPulse.IsActive()) {
        tweener.Cancel(rowPulse);
        row.SetLocalScale(rowRestScale);
    }
    rowRestScale = row.LocalScale();
    rowPulse = tweener.Scale(row, {RowPulseScale, RowPulseScale, 1.0f}, RowPulseTime).SetPingPong(1);
}
