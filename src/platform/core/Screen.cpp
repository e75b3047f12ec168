/*
 * Keeps the screen's size and safe area in step with the current Letterbox, with every change of
 * box or insets going through Apply.
 */
#include "platform/core/Screen.hpp"

#include "platform/core/AppContext.hpp"

void Screen::SetOutput(glm::ivec2 outputPixels) {
    State& s = S();
    // Zero means no aspect is chosen yet. A range set after this point has no effect until
    // ForgetPlayAspect.
    if (s.playAspect <= 0.0f) s.playAspect = Letterbox::PlayAspectFor(outputPixels, s.tallestAspect, s.widestAspect);
    Apply(Letterbox(outputPixels, s.playAspect));
}

void Screen::SetPlayAspectRange(float tallest, float widest) {
    State& s = S();
    s.tallestAspect = tallest;
    s.widestAspect = widest;
}

void Screen::SetSafeAreaInsets(const SafeAreaInsets& value) {
    State& s = S();
    s.insets = value;
    Apply(s.letterbox);
}

void Screen::SetSize(int w, int h) { Apply(Letterbox::Whole({w, h})); }

void Screen::Apply(const Letterbox& box) {
    State& s = S();
    s.letterbox = box;
    s.width = box.AreaSize().x;
    s.height = box.AreaSize().y;
    s.safeArea = box.SafeArea(s.insets);
}
