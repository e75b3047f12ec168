/*
 * Fits a centred play area into an output and converts points and insets to its coordinates. The
 * constructor works out the rectangle once; ToScreen and SafeArea then only shift by its corner
 * and clip to it.
 */
#include "platform/core/Letterbox.hpp"

#include <algorithm>
#include <cmath>

float Letterbox::PlayAspectFor(glm::ivec2 output, float tallest, float widest) {
    if (output.x <= 0 || output.y <= 0) return widest;
    // With limits 0.45 and 0.6, a 1080 by 1920 output keeps its 0.5625, while 1920 by 1080 (about
    // 1.78) plays at 0.6. tallest must not exceed widest, as std::clamp requires.
    return std::clamp(static_cast<float>(output.x) / static_cast<float>(output.y), tallest, widest);
}

glm::ivec2 Letterbox::ScaleDownToFit(glm::ivec2 size, glm::ivec2 bounds) {
    if (size.x <= bounds.x && size.y <= bounds.y) return size;
    if (size.x <= 0 || size.y <= 0 || bounds.x <= 0 || bounds.y <= 0) return size;
    // The smaller ratio fits both sides: 400 by 200 in 100 by 100 gives 0.25 and 0.5, so the
    // result is 100 by 50.
    const float scale = std::min(static_cast<float>(bounds.x) / static_cast<float>(size.x),
                                 static_cast<float>(bounds.y) / static_cast<float>(size.y));
    // Rounding down stays within the bounds, and the minimum of 1 keeps a thin side from
    // vanishing.
    return glm::max(glm::ivec2(glm::floor(glm::vec2(size) * scale)), glm::ivec2(1));
}

Letterbox::Letterbox(glm::ivec2 output, float aspect) : output(output) {
    const float w = static_cast<float>(output.x);
    const float h = static_cast<float>(output.y);
    if (w <= 0.0f || h <= 0.0f || aspect <= 0.0f) return;
    // Whole pixels; the side that touches the output's edges is taken as it is.
    const bool wider = w > h * aspect;
    const float width = wider ? std::min(w, std::round(h * aspect)) : w;
    const float height = wider ? h : std::min(h, std::round(w / aspect));
    // An odd margin leaves its extra pixel on the right or top: width 50 in 101 starts at 25 and
    // leaves 26.
    area = {std::floor((w - width) * 0.5f), std::floor((h - height) * 0.5f), width, height};
}

Letterbox Letterbox::Whole(glm::ivec2 output) {
    Letterbox box;
    box.output = output;
    box.area = {0.0f, 0.0f, static_cast<float>(output.x), static_cast<float>(output.y)};
    return box;
}

bool Letterbox::HasMargins() const {
    return area.width < static_cast<float>(output.x) || area.height < static_cast<float>(output.y);
}

glm::vec2 Letterbox::ToScreen(glm::vec2 fromTopLeft) const {
    const glm::vec2 fromBottomLeft{fromTopLeft.x, static_cast<float>(output.y) - fromTopLeft.y};
    return fromBottomLeft - glm::vec2(area.x, area.y);
}

Rect Letterbox::SafeArea(const SafeAreaInsets& insets) const {
    const Rect whole{0.0f, 0.0f, area.width, area.height};
    // The insets' rectangle in output pixels, bottom-left origin, then in the play area's.
    const float x0 = std::max(static_cast<float>(insets.left), area.x) - area.x;
    // An inset counts only beyond the margin: with a margin of 20, an inset of 15 gives 0 and one
    // of 50 gives 30.
    const float y0 = std::max(static_cast<float>(insets.bottom), area.y) - area.y;
    const float x1 = std::min(static_cast<float>(output.x - insets.right), area.XMax()) - area.x;
    const float y1 = std::min(static_cast<float>(output.y - insets.top), area.YMax()) - area.y;
    if (x1 <= x0 || y1 <= y0) return whole;
    return {x0, y0, x1 - x0, y1 - y0};
}
