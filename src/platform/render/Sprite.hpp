#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "platform/render/TextureSampling.hpp"

// A piece of art: the text of an SVG file and its native size in world units, read
// from the SVG's width/height (or viewBox) at 100 SVG units per world unit. Nothing
// here needs a render backend; backends rasterise the SVG at the pixel size it is
// shown at (RenderBackend::SpriteTexture). Sprites come from SpriteLibrary and live
// as long as it does, so a `const Sprite*` may be kept.
class Sprite {
public:
    static constexpr float UnitsPerWorldUnit = 100.0f;

    // path: relative to the assets folder (e.g. "sprites/mirel/bubble.svg"), used as id.
    Sprite(std::string path, std::string svgText, glm::vec2 svgSize);

    // Parses the outer <svg> element's width and height (plain numbers or "px"), or
    // the viewBox's when they are missing; nullopt, with the reason, when neither is usable.
    static std::optional<glm::vec2> ParseSvgSize(std::string_view svgText, std::string* error = nullptr);

    const std::string& Path() const { return path; }
    const std::string& SvgText() const { return svgText; }
    // Size in SVG units (pixels of the SVG at 100 % zoom).
    glm::vec2 SvgSize() const { return svgSize; }
    // Size in world units at scale 1.
    glm::vec2 NativeSize() const { return svgSize / UnitsPerWorldUnit; }
    // Pivot in 0..1 of the size, from the bottom-left; the centre by default.
    glm::vec2 Pivot() const { return pivot; }
    void SetPivot(glm::vec2 value) { pivot = value; }
    // How every texture of the picture is sampled (SpriteLibrary::SetSampling, before its
    // first texture is made).
    TextureSampling Sampling() const { return sampling; }
    void SetSampling(TextureSampling value) { sampling = value; }

private:
    std::string path;
    std::string svgText;
    glm::vec2 svgSize;
    glm::vec2 pivot{0.5f, 0.5f};
    TextureSampling sampling = TextureSampling::Smooth;
};
