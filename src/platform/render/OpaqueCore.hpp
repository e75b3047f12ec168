#pragma once

#include <cstdint>
#include <optional>

#include <glm/glm.hpp>

// The part of a picture that can be drawn without blending: the largest rectangle of
// fully opaque texels, less a texel all round, so that filtering anywhere inside it reads
// opaque texels only and an unblended draw of it gives exactly what a blended one would.
// The software GL driver fills an unblended pixel in about a third of the time of a
// blended one, and the tunnel's walls are four fifths opaque.
class OpaqueCore {
public:
    // Texels [min, max) of a picture, x right and y down from its top-left.
    struct TexelRect {
        glm::ivec2 min{0};
        glm::ivec2 max{0};
        glm::ivec2 Size() const { return max - min; }
        bool operator==(const TexelRect&) const = default;
    };

    // A core smaller than this share of the picture's area is not worth the extra draws,
    // nor is a picture of fewer texels, which is shown too small to pay for the search.
    static constexpr float MinShare = 0.25f;
    static constexpr int MinTexels = 128 * 128;

    // `pixels`: `size.y` rows of 32-bit texels, `pitch` bytes apart, a texel opaque when
    // all the bits of `alphaMask` are set (0: none is transparent). nullopt when the
    // core would cover less than MinShare of the picture, or the picture has fewer than
    // MinTexels.
    static std::optional<TexelRect> Find(const void* pixels, int pitch, glm::ivec2 size, std::uint32_t alphaMask);
};
