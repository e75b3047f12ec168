#include "ui/LevelTransition.hpp"

#include <algorithm>

#include "gameplay/LevelsManager.hpp"
#include "platform/core/Scene.hpp"
#include "platform/tween/Tweener.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"

namespace {

// The share of the figure's drift made while the card comes in; the rest on the way out.
// Both fades are linear: an eased one changes the screen most in a single frame.
constexpr float DriftIn = 0.4f;
// How much longer than the card the figure stays opaque.
constexpr float FigureHold = 2.5f;

} // namespace

Color LevelTransition::ThemeColor() const {
    LevelsManager* levels = LevelsManager::Instance();
    const int theme = levels ? static_cast<int>(levels->GetCurrentBackType()) : 0;
    return theme >= 0 && theme < static_cast<int>(ThemeColors.size()) ? ThemeColors[static_cast<std::size_t>(theme)]
                                                                       : ThemeColors[0];
}

bool LevelTransition::IsCovering() const { return Card && Card->GetGameObject().ActiveSelf(); }

float LevelTransition::Opacity() const { return IsCovering() ? opacity : 0.0f; }

void LevelTransition::Apply(float value, float driftValue) {
    opacity = value;
    drift = driftValue;
    if (Card) Card->SetColor(Card->GetColor().WithAlpha(value));
    if (!Figure) return;
    // Her figure stays whole until the card is mostly gone, so she is in the picture until
    // her drop brings her into the new tunnel.
    Figure->SetOpacity(std::min(1.0f, value * FigureHold));
    if (RectTransform* rect = Figure->GetRectTransform()) {
        const glm::vec2 at = rect->AnchoredPosition();
        rect->SetAnchoredPosition({at.x, figureRestY - driftValue * FigureDrift});
    }
}

void LevelTransition::Cover() {
    if (!Card || IsCovering()) return;
    if (Figure && Figure->GetRectTransform()) figureRestY = Figure->GetRectTransform()->AnchoredPosition().y;
    Card->SetColor(ThemeColor().WithAlpha(0.0f));
    Apply(0.0f, 0.0f);
    GameObject& card = Card->GetGameObject();
    card.SetActive(true);
    Tweener& tweens = card.GetScene().Service<Tweener>();
    tweens.CancelAll(card);
    tweens.Value(&card, 0.0f, 1.0f, CoverTime, [this](float t) { Apply(t, t * DriftIn); });
}

void LevelTransition::Uncover() {
    if (!IsCovering()) return;
    GameObject& card = Card->GetGameObject();
    Tweener& tweens = card.GetScene().Service<Tweener>();
    tweens.CancelAll(card);
    const float from = opacity, driftFrom = drift;
    tweens
        .Value(&card, 0.0f, 1.0f, UncoverTime,
               [this, from, driftFrom](float t) { Apply(from * (1.0f - t), driftFrom + (1.0f - driftFrom) * t); })
        .OnComplete([this] {
            Card->GetGameObject().SetActive(false);
            Apply(0.0f, 0.0f);
        });
}
