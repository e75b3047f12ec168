/*
 * Sets fills, percentage text and group opacity anew on each Update from the time since start,
 * keeping no progress of its own, so a skipped frame causes no drift. Targets left null are passed
 * over, but the overlay label is drawn regardless.
 */
#include "scenes/ShowcaseUiMotion.hpp"

#include <cmath>
#include <string>

#include "platform/core/Screen.hpp"
#include "platform/core/Time.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Overlay.hpp"
#include "platform/ui/Text.hpp"

namespace {
// 0 -> 1 -> 0 over `period` seconds.
float Triangle(double t, double period) {
    // The phase is the position within the current period: at t = 3 with period 4 it is 0.75, and
    // the falling half returns 2 - 1.5 = 0.5.
    const double phase = std::fmod(t / period, 1.0);
    return static_cast<float>(phase < 0.5 ? phase * 2.0 : 2.0 - phase * 2.0);
}
} // namespace

void ShowcaseUiMotion::Update() {
    const double t = Time::TimeSinceStart();
    const float fill = Triangle(t, 4.0);
    if (verticalFill) verticalFill->SetFillAmount(fill);
    if (horizontalFill) horizontalFill->SetFillAmount(1.0f - fill);
    if (fillLabel) fillLabel->SetText(std::to_string(static_cast<int>(std::lround(fill * 100.0f))) + "%");
    // The opacity runs between 0.15 and 1, so the group never vanishes completely.
    if (group) group->SetAlpha(0.15f + 0.85f * Triangle(t, 3.0));

    // The overlay works in screen pixels: a band along the top edge, above the cards.
    const auto w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
    LabelStyle style;
    style.size = static_cast<int>(h * 0.022f);
    style.alignment = TextAnchor::MiddleCenter;
    style.color = Color{1.0f, 0.9f, 0.4f, 1.0f};
    Overlay::Label({w * 0.22f, h * 0.952f, w * 0.56f, h * 0.04f}, "overlay label, frame " + std::to_string(Time::FrameCount()),
                   style);
}
