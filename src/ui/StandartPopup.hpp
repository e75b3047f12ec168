#pragma once

#include "ui/BasePopup.hpp"

class Image;
class RectTransform;

// The popup with the standard entry and exit: a black background behind the panel
// fades to half opacity while the panel rises from below the screen and slows into
// place (0.3 s, ease-out-circ); closing, the panel accelerates back down out of the
// screen while the background clears (0.3 s, ease-in-circ). The animation ends when
// the background's fade completes.
//
// The panel (Body) is anchored at the centre of a parent that spans the screen; its
// hidden place puts its top edge on the bottom edge of that parent: y = -H - h/2, with H
// half the parent's height (whole units) and h the panel's height.
class StandartPopup : public BasePopup {
public:
    Image* Background = nullptr;
    RectTransform* Body = nullptr;
    // The panel's y when open, in its parent's units.
    float FinalY = 0.0f;

    // The panel's y while hidden (see above).
    float HiddenY() const;

protected:
    void AppearWithAnimation(std::function<void()> afterAnimation) override;
    void AppearNoAnimation() override;
    void DisappearWithAnimation(std::function<void()> afterAnimation) override;
    void DisappearNoAnimation() override;

private:
    // Cuts a running entry or exit short, without its afterAnimation.
    void StopTransition();
    void SetInitialPosition();
    void SetPanel(float y, float backgroundAlpha);
    // Moves the panel and fades the background together; afterAnimation runs when the
    // fade completes. A transition still running is cut short, so two never fight over
    // the panel (the newer one switches the lock off when it ends); so is one when the
    // panel is placed at once.
    void Animate(float panelY, float backgroundAlpha, float time, bool opening, std::function<void()> afterAnimation);
};
