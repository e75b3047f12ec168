/*
 * Picks the raster size for a sprite and supplies the default glyph lookup, which wraps the
 * virtual TextTexture and TextureSize.
 */
#include "platform/render/RenderBackend.hpp"

#include <algorithm>
#include <cmath>

glm::ivec2 RenderBackend::SpriteBucket(glm::vec2 svgSize, glm::ivec2 shownPixels) {
    constexpr float MinSide = 16.0f;
    constexpr float MaxSide = 2048.0f;
    const float wanted = std::clamp(static_cast<float>(std::max(shownPixels.x, shownPixels.y)), 1.0f, MaxSide);
    // Quarter-octave steps: 16, 19, 22.6, 26.9, 32, ...
    float side = MinSide;
    if (wanted > MinSide) {
        // Rounding up picks a step at least as large as asked: 20 gives 1.29, so 2 steps and a
        // side of 23. The small subtraction keeps float error from pushing an exact step, such as
        // 32, to the next one.
        const float steps = std::ceil(std::log2(wanted / MinSide) * 4.0f - 1e-4f);
        side = std::min(MaxSide, std::round(MinSide * std::exp2(steps / 4.0f)));
    }
    // A height of zero or less counts as square, avoiding a division by zero.
    const float aspect = svgSize.y > 0.0f ? svgSize.x / svgSize.y : 1.0f;
    glm::vec2 size = aspect >= 1.0f ? glm::vec2(side, side / aspect) : glm::vec2(side * aspect, side);
    return {std::max(1, static_cast<int>(std::lround(size.x))), std::max(1, static_cast<int>(std::lround(size.y)))};
}

bool RenderBackend::Glyph(std::string_view glyph, int pixelHeight, FontStyle style, GlyphImage& out) {
    out.texture = TextTexture(glyph, pixelHeight, style);
    if (out.texture == NoTexture) return false;
    out.size = TextureSize(out.texture);
    out.uvMin = glm::vec2(0.0f);
    out.uvMax = glm::vec2(1.0f);
    return true;
}
