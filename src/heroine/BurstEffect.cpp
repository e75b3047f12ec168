/*
 * Restarts a grow-and-fade animation through the scene's Tweener each time the object is enabled,
 * while Update turns it separately from `angle`.
 */
#include "heroine/BurstEffect.hpp"

#include <algorithm>

#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/tween/Tweener.hpp"

void BurstEffect::OnEnable() {
    GameObject& object = GetGameObject();
    Tweener& tweens = object.GetScene().Service<Tweener>();
    // Tweens left from an earlier showing would otherwise compete with the new ones.
    tweens.CancelAll(object);
    angle = 0.0f;
    object.GetTransform().SetLocalScale({Look.StartScale, Look.StartScale, 1.0f});
    object.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, angle});
    if (auto* renderer = object.GetComponent<SpriteRenderer>()) renderer->SetOpacity(1.0f);
    tweens.Scale(object, {Look.EndScale, Look.EndScale, 1.0f}, Look.Duration).SetEase(Ease::EaseOutCirc);
    // The cap keeps the delay from going negative: Duration 0.3 and FadeTime 0.5 give a 0.3 s fade
    // that starts at once.
    const float fade = std::min(Look.FadeTime, Look.Duration);
    tweens.Fade(object, 0.0f, fade, FadeScope::WithChildren).SetDelay(Look.Duration - fade);
}

// Back to rest, where the warm-up of the next level finds it.
void BurstEffect::OnDisable() { GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f}); }

void BurstEffect::Update() {
    if (Look.Spin == 0.0f) return;
    angle += Look.Spin * Time::DeltaTime();
    GetTransform().SetLocalEulerAngles({0.0f, 0.0f, angle});
}
