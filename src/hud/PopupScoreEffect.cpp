#include "hud/PopupScoreEffect.hpp"

#include <charconv>

#include "foundation/GameData.hpp"
#include "hud/WorldToHud.hpp"
#include "platform/core/Scene.hpp"
#include "platform/tween/Tweener.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

void PopupScoreEffect::Show(int score, const glm::vec3& position, RectTransform& holderRect) {
    worldPosition = position;
    holder = &holderRect;
    Place();
    SetText(score);
    if (ScoreText) ScoreText->SetColor(StartColor);

    Tweener& tweener = GetGameObject().GetScene().Service<Tweener>();
    // A label handed out again must not be faded by the tweens of its last showing.
    tweener.CancelAll(*this);
    tweener.DelayedCall(this, GameData::PopupScoreTime, [this] { FadeOut(); });
    if (Transform && !Gentle) {
        ::Transform& t = Transform->GetTransform();
        t.SetLocalScale({PopStartScale, PopStartScale, 1.0f});
        tweener.Scale(t, {1.0f, 1.0f, 1.0f}, PopTime).SetEase(Ease::EaseOutCirc);
    }
}

// "+" and the number in decimal, built without the heap (short texts stay in the
// string's own buffer).
void PopupScoreEffect::SetText(int score) {
    if (!ScoreText) return;
    char buffer[16] = {'+'};
    const auto result = std::to_chars(buffer + 1, buffer + sizeof buffer, score);
    ScoreText->SetText(std::string(buffer, result.ptr));
}

void PopupScoreEffect::FadeOut() {
    if (!ScoreText) return;
    GetGameObject().GetScene().Service<Tweener>().Value(this, 1.0f, 0.0f, GameData::PopupScoreTime, [this](float a) {
        if (ScoreText) ScoreText->SetOpacity(a);
    });
}

void PopupScoreEffect::Update() { Place(); }

void PopupScoreEffect::Place() {
    if (Transform && holder) WorldToHud::Place(*Transform, worldPosition, *holder);
}
