#include "platform/core/Screen.hpp"

void Screen::SetOutput(glm::ivec2 outputPixels) {
    if (playAspect <= 0.0f) playAspect = Letterbox::PlayAspectFor(outputPixels, tallestAspect, widestAspect);
    Apply(Letterbox(outputPixels, playAspect));
}

void Screen::SetPlayAspectRange(float tallest, float widest) {
    tallestAspect = tallest;
    widestAspect = widest;
}

void Screen::SetSafeAreaInsets(const SafeAreaInsets& value) {
    insets = value;
    Apply(letterbox);
}

void Screen::SetSize(int w, int h) { Apply(Letterbox::Whole({w, h})); }

void Screen::Apply(const Letterbox& box) {
    letterbox = box;
    width = box.AreaSize().x;
    height = box.AreaSize().y;
    safeArea = box.SafeArea(insets);
}
