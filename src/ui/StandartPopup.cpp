/*
 * Moves the panel and its background between a hidden and an open state, at once through SetPanel
 * or over time through Animate. Both stop the running tweens first, so the latest request decides
 * where the panel ends. An entry is first put back to the hidden place, while an exit starts from
 * wherever the panel stands.
 */
#include "ui/StandartPopup.hpp"

#include <cmath>

#include "foundation/GameData.hpp"
#include "platform/tween/Tweener.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiTweens.hpp"

float StandartPopup::HiddenY() const {
    if (!Body) return 0.0f;
    const RectTransform* parent = Body->ParentRect();
    const float parentHeight = parent ? parent->Size().y : 0.0f;
    const float halfScreen = std::floor(parentHeight / 2.0f);
    // For a parent 1001 high and a panel 400 high, half the screen is floor(500.5) = 500 and the
    // result is -500 - 200 = -700.
    return -halfScreen - Body->Size().y / 2.0f;
}

void StandartPopup::StopTransition() {
    Tweener& tweener = GetGameObject().GetScene().Service<Tweener>();
    if (Body) tweener.CancelAll(*Body);
    if (Background) tweener.CancelAll(Background->GetGameObject());
    // The delayed call that Animate makes when there is no background has this component as its
    // target, so it needs a cancel of its own.
    tweener.CancelAll(*this);
}

void StandartPopup::SetPanel(float y, float backgroundAlpha) {
    StopTransition();
    if (Background) Background->SetColor(Color{0.0f, 0.0f, 0.0f, backgroundAlpha});
    if (Body) {
        const glm::vec3 p = Body->GetTransform().LocalPosition();
        Body->GetTransform().SetLocalPosition({0.0f, y, p.z});
    }
}

void StandartPopup::SetInitialPosition() { SetPanel(HiddenY(), 0.0f); }

void StandartPopup::AppearNoAnimation() { SetPanel(FinalY, GameData::PopupBackgroundAlpha); }

void StandartPopup::DisappearNoAnimation() { SetInitialPosition(); }

void StandartPopup::AppearWithAnimation(std::function<void()> afterAnimation) {
    SetInitialPosition();
    Animate(FinalY, GameData::PopupBackgroundAlpha, GameData::PopupAppearTime, true, std::move(afterAnimation));
}

void StandartPopup::DisappearWithAnimation(std::function<void()> afterAnimation) {
    Animate(HiddenY(), 0.0f, GameData::PopupDisappearTime, false, std::move(afterAnimation));
}

void StandartPopup::Animate(float panelY, float backgroundAlpha, float time, bool opening,
                            std::function<void()> afterAnimation) {
    StopTransition();
    Tweener& tweener = GetGameObject().GetScene().Service<Tweener>();
    if (Body) {
        UiTweens::AnchoredY(tweener, *Body, panelY, time).SetEase(opening ? Ease::EaseOutCirc : Ease::EaseInCirc);
    }
    if (!Background) {
        // With no fade to wait for, a timer of the same length runs afterAnimation, so the caller
        // still hears of the end.
        tweener.DelayedCall(this, time, std::move(afterAnimation));
        return;
    }
    tweener.Fade(Background->GetGameObject(), backgroundAlpha, time, FadeScope::Self).OnComplete(std::move(afterAnimation));
}
