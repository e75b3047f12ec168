#include "platform/ui/Text.hpp"

#include <algorithm>
#include <cmath>

#include "platform/ui/RectTransform.hpp"

bool Text::BuildQuad(RenderBackend& backend, float canvasScale, std::array<RenderVertex, 4>& out,
                     TextureId& texture) {
    const RectTransform* rt = GetRectTransform();
    if (!rt || text.empty() || fontSize <= 0 || DrawColor().a <= 0.0f) return false;
    const Rect r = rt->LayoutRect();
    // The canvas scale only, not the element's own scale: a pulsing label keeps its key.
    int pixelHeight = static_cast<int>(std::lround(static_cast<float>(fontSize) * canvasScale));
    const int wrapWidth = wrap ? std::max(0, static_cast<int>(std::floor(r.width * canvasScale))) : 0;
    if (pixelHeight <= 0) return false;
    if (shrinkToFit) {
        const int minimum = std::max(1, static_cast<int>(std::lround(static_cast<float>(minFontSize) * canvasScale)));
        const glm::ivec2 box(glm::floor(glm::vec2(r.width, r.height) * canvasScale));
        pixelHeight = FittedPixelHeight(backend, pixelHeight, minimum, wrapWidth, box);
    }
    // Asked every frame it is drawn: the backend releases texts left unused, and its
    // cache hands back the same texture while text, size, style and wrap are unchanged.
    texture = backend.TextTexture(text, pixelHeight, Style(), wrapWidth,
                                  LinesOf(alignment));
    if (texture == NoTexture) return false;
    drawnPixelHeight = pixelHeight;
    renderedSize = glm::vec2(backend.TextureSize(texture)) / canvasScale;
    const glm::vec2 min = AlignBlock(alignment, {r.XMin(), r.YMin()}, {r.XMax(), r.YMax()}, renderedSize);
    // Texture rows run top to bottom: the bottom edge samples v = 1.
    TransformQuad(min, min + renderedSize, {0.0f, 1.0f}, {1.0f, 0.0f}, out);
    return true;
}

FontStyle Text::Style() const {
    if (outlined) return FontStyle::BoldOutlined;
    return bold ? FontStyle::Bold : FontStyle::Regular;
}

int Text::FittedPixelHeight(RenderBackend& backend, int pixelHeight, int minimum, int wrapWidth, glm::ivec2 box) {
    if (fitting.pixelHeight == pixelHeight && fitting.wrapWidth == wrapWidth && fitting.box == box &&
        fitting.style == Style() && fitting.text == text) {
        return fitting.fitted;
    }
    const FontStyle style = Style();
    int size = pixelHeight;
    // Each step measures the text once (a wrapped text is laid out to be measured), so
    // steps are few: one straight to the estimate, then small ones while wrapping
    // changes the lines. Bounded, whatever the font does.
    for (int step = 0; step < 16 && size > minimum; ++step) {
        const glm::ivec2 measured = backend.MeasureText(text, size, style, wrapWidth);
        if (measured.x <= box.x && measured.y <= box.y) break;
        const float ratio = std::min(static_cast<float>(box.x) / static_cast<float>(std::max(measured.x, 1)),
                                     static_cast<float>(box.y) / static_cast<float>(std::max(measured.y, 1)));
        // Wrapped lines shrink in both directions at once: the square root of the
        // ratio is about right; an unwrapped line shrinks with its size.
        const float shrink = wrapWidth > 0 ? std::sqrt(ratio) : ratio;
        const int next = static_cast<int>(std::floor(static_cast<float>(size) * std::min(shrink, 0.97f)));
        size = std::max(minimum, std::min(next, size - 1));
    }
    fitting = {text, pixelHeight, wrapWidth, style, box, size};
    return size;
}
