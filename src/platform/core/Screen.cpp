#include "platform/core/Screen.hpp"

void Screen::SetSize(int w, int h) {
    width = w;
    height = h;
    safeArea = {0, 0, static_cast<float>(w), static_cast<float>(h)};
}
