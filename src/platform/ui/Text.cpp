#include "platform/ui/Text.hpp"

#include <algorithm>
#include <cmath>

#include "platform/ui/RectTransform.hpp"

namespace {

bool GlyphImage(RenderBackend& backend, std::string_view text, const GlyphPlace& glyph, int pixelHeight,
                RenderBackend::GlyphImage& out) {
    return backend.Glyph(text.substr(glyph.offset, glyph.length), pixelHeight, glyph.style, out);
}

// How many leading bytes two texts have in common.
std::size_t SharedStart(std::string_view a, std::string_view b) {
    const std::size_t length = std::min(a.size(), b.size());
    std::size_t i = 0;
    while (i < length && a[i] == b[i]) ++i;
    return i;
}

} // namespace

bool Text::DrawnSize(RenderBackend& backend, float canvasScale, int& pixelHeight, int& wrapWidth) {
    return DrawColor().a > 0.0f && SizeOfText(backend, canvasScale, pixelHeight, wrapWidth);
}

bool Text::SizeOfText(RenderBackend& backend, float canvasScale, int& pixelHeight, int& wrapWidth) {
    const RectTransform* rt = GetRectTransform();
    if (!rt || text.empty() || fontSize <= 0) return false;
    const Rect r = rt->LayoutRect();
    // The canvas scale only, not the element's own scale: a pulsing label keeps its key.
    pixelHeight = static_cast<int>(std::lround(static_cast<float>(fontSize) * canvasScale));
    wrapWidth = wrap ? std::max(0, static_cast<int>(std::floor(r.width * canvasScale))) : 0;
    if (pixelHeight <= 0) return false;
    if (shrinkToFit) {
        const int minimum = std::max(1, static_cast<int>(std::lround(static_cast<float>(minFontSize) * canvasScale)));
        const glm::ivec2 box(glm::floor(glm::vec2(r.width, r.height) * canvasScale));
        pixelHeight = FittedPixelHeight(backend, pixelHeight, minimum, wrapWidth, box);
    }
    return true;
}

glm::vec2 Text::BlockMin() const {
    const Rect r = GetRectTransform()->LayoutRect();
    return AlignBlock(alignment, {r.XMin(), r.YMin()}, {r.XMax(), r.YMax()}, renderedSize);
}

bool Text::BuildQuad(RenderBackend& backend, float canvasScale, std::array<RenderVertex, 4>& out,
                     TextureId& texture) {
    int pixelHeight = 0, wrapWidth = 0;
    if (!DrawnSize(backend, canvasScale, pixelHeight, wrapWidth)) return false;
    // Asked every frame it is drawn: the backend releases texts left unused, and its
    // cache hands back the same texture while text, size, style and wrap are unchanged.
    texture = backend.TextTexture(text, pixelHeight, Style(), wrapWidth,
                                  LinesOf(alignment));
    if (texture == NoTexture) return false;
    drawnPixelHeight = pixelHeight;
    renderedSize = glm::vec2(backend.TextureSize(texture)) / canvasScale;
    const glm::vec2 min = BlockMin();
    // Texture rows run top to bottom: the bottom edge samples v = 1.
    TransformQuad(min, min + renderedSize, {0.0f, 1.0f}, {1.0f, 0.0f}, out);
    return true;
}

bool Text::BuildQuads(RenderBackend& backend, float canvasScale, std::vector<TexturedQuad>& out) {
    if (!drawnByGlyph || text.find('\n') != std::string::npos) return false;
    int pixelHeight = 0, wrapWidth = 0;
    if (!DrawnSize(backend, canvasScale, pixelHeight, wrapWidth)) return false;
    const FontStyle style = Style();
    // Laid out again only when the text, size or style change, measuring only the glyphs
    // after what the text shares with the last one (a counting number's last digits).
    if (placed.text != text || placed.pixelHeight != pixelHeight || placed.style != style) {
        const bool sameFont = placed.pixelHeight == pixelHeight && placed.style == style;
        const std::size_t shared = sameFont ? SharedStart(text, placed.text) : 0;
        placed.size = backend.PlaceGlyphs(text, pixelHeight, style, glyphs, shared);
        placed.text.assign(text);
        placed.pixelHeight = pixelHeight;
        placed.style = style;
    }
    const glm::ivec2 size = placed.size;
    // A line too long for its box wraps, which only the whole text's texture does.
    if (size.x <= 0 || (wrapWidth > 0 && size.x > wrapWidth)) return false;
    drawnPixelHeight = pixelHeight;
    renderedSize = glm::vec2(size) / canvasScale;
    const glm::vec2 blockMin = BlockMin();
    const float blockTop = blockMin.y + renderedSize.y;
    RenderBackend::GlyphImage image;
    for (const GlyphPlace& glyph : glyphs) {
        if (!GlyphImage(backend, text, glyph, pixelHeight, image)) continue;
        TexturedQuad quad;
        quad.texture = image.texture;
        const glm::vec2 glyphSize = glm::vec2(image.size) / canvasScale;
        const glm::vec2 min(blockMin.x + static_cast<float>(glyph.at.x) / canvasScale,
                            blockTop - static_cast<float>(glyph.at.y) / canvasScale - glyphSize.y);
        // Texture rows run top to bottom: the glyph's bottom edge samples its larger v.
        TransformQuad(min, min + glyphSize, {image.uvMin.x, image.uvMax.y}, {image.uvMax.x, image.uvMin.y},
                      quad.vertices);
        out.push_back(quad);
    }
    return true;
}

void Text::PrepareTexts(RenderBackend& backend, float canvasScale) {
    if (heldAhead && !drawnByGlyph) HoldAhead(backend, canvasScale);
    if (!drawnByGlyph) return;
    const int pixelHeight = static_cast<int>(std::lround(static_cast<float>(fontSize) * canvasScale));
    if (pixelHeight <= 0) return;
    for (const std::string_view characters : {std::string_view(glyphsAhead), std::string_view(text)}) {
        backend.PlaceGlyphs(characters, pixelHeight, Style(), glyphs);
        RenderBackend::GlyphImage image;
        for (const GlyphPlace& glyph : glyphs) GlyphImage(backend, characters, glyph, pixelHeight, image);
        placed = {};
    }
}

void Text::HoldAhead(RenderBackend& backend, float canvasScale) {
    int pixelHeight = 0, wrapWidth = 0;
    if (!SizeOfText(backend, canvasScale, pixelHeight, wrapWidth)) {
        LetGoHeld(backend);
        return;
    }
    Held next{text, pixelHeight, Style(), wrapWidth, LinesOf(alignment)};
    if (held == next) return;
    backend.HoldText(next.text, next.pixelHeight, next.style, next.wrapWidth, next.lines);
    LetGoHeld(backend);
    held = std::move(next);
}

void Text::LetGoHeld(RenderBackend& backend) {
    if (!held) return;
    backend.ReleaseText(held->text, held->pixelHeight, held->style, held->wrapWidth, held->lines);
    held.reset();
}

void Text::OnDestroy() {
    if (RenderBackend* backend = RenderBackend::Active()) LetGoHeld(*backend);
    Graphic::OnDestroy();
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
    // Field by field, the text into the kept buffer: a counting label fits a new text
    // every frame, and a temporary copy of a long one allocates.
    fitting.text.assign(text);
    fitting.pixelHeight = pixelHeight;
    fitting.wrapWidth = wrapWidth;
    fitting.style = style;
    fitting.box = box;
    fitting.fitted = size;
    return size;
}
