/*
 * Tints the image, shows its object and tweens the opacity down to zero, then hides the object
 * again.
 */
#include "hud/ScreenFlash.hpp"

#include "platform/core/Scene.hpp"
#include "platform/tween/Tweener.hpp"
#include "platform/ui/Image.hpp"

void ScreenFlash::ShowFlash(Color flashColor) {
    Tweener& tweener = GetGameObject().GetScene().Service<Tweener>();
    // An older fade left running would hide the object in the middle of this flash.
    tweener.CancelAll(GetGameObject());
    if (Image) Image->SetColor(flashColor);
    GetGameObject().SetActive(true);
    tweener
        .Value(this, flashColor.a, 0.0f, DisaappearFlashTime,
               [this](float a) {
                   if (Image) Image->SetOpacity(a);
               })
        .SetEase(Ease::EaseOutQuad)
        .OnComplete([this] { GetGameObject().SetActive(false); });
}
