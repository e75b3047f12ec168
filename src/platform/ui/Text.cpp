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
    const int pixelHeight = static_cast<int>(std::lround(static_cast<float>(fontSize) * canvasScale));
    const int wrapWidth = wrap ? std::max(0, static_cast<int>(std::floor(r.width * canvasScale))) : 0;
    if (pixelHeight <= 0) return false;
    // Asked every frame it is drawn: the backend releases texts left unused, and its
    // cache hands back the same texture while text, size, style and wrap are unchanged.
    texture = backend.TextTexture(text, pixelHeight, bold ? FontStyle::Bold : FontStyle::Regular, wrapWidth);
    if (texture == NoTexture) return false;
    renderedSize = glm::vec2(backend.TextureSize(texture)) / canvasScale;
    const glm::vec2 min = AlignBlock(alignment, {r.XMin(), r.YMin()}, {r.XMax(), r.YMax()}, renderedSize);
    // Texture rows run top to bottom: the bottom edge samples v = 1.
    TransformQuad(min, min + renderedSize, {0.0f, 1.0f}, {1.0f, 0.0f}, out);
    return true;
}
