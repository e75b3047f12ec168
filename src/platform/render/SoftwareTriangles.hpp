#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <SDL2/SDL_render.h>
#include <glm/glm.hpp>

// Makes a textured draw safe for SDL's software renderer. Its triangle blitter finds a
// pixel's texel from the texel of the triangle's third vertex times the triangle's
// doubled area in half pixels, a product it keeps in 32 bits: a large triangle showing
// a large texture (the consent notice's 900 x 832 text at 1080 x 1920, a full-screen
// backdrop) wraps it and the blitter reads far outside the texture, or off the heap.
// Each triangle here takes as its third vertex the one nearest the texture's origin,
// and a draw where that is not enough has every triangle cut into the same grid of
// smaller ones. The grid's points on an edge depend only on the edge's two ends, so
// triangles sharing an edge are cut alike and no crack opens between them.
// Texture coordinates are held to 0..1, as the GL renderers' clamping to the edge
// does: the blitter reads whatever memory a coordinate outside points at. A triangle
// with a position or texture coordinate that is not a finite number, or a position
// beyond MaxCoordinate, is left out: the blitter cannot draw it either.
class SoftwareTriangles {
public:
    // The blitter's product must stay below 2^31; this keeps a factor of two for the
    // pixels its truncation of positions adds or takes away.
    static constexpr std::int64_t ProductLimit = std::int64_t{1} << 30;
    static constexpr float MaxCoordinate = 1 << 20;
    // Each side of a triangle is cut into at most this many parts.
    static constexpr int MaxCuts = 64;

    // `vertices` as SDL is given them (positions in pixels from the target's top-left),
    // `indices` three a triangle (empty: the vertices are the triangles, three each),
    // `textureSize` the texture's size in texels. False when the draw is safe as it
    // came (its texture coordinates are held to 0..1 in `vertices` all the same): draw
    // it so. Otherwise Vertices() and Indices() are the draw to make instead, valid
    // until the next Prepare.
    bool Prepare(std::vector<SDL_Vertex>& vertices, std::span<const int> indices, glm::ivec2 textureSize);
    std::span<const SDL_Vertex> Vertices() const { return outVertices; }
    std::span<const int> Indices() const { return outIndices; }

    // Whether the blitter draws the triangle within its 32 bits, taking `c` as the
    // third vertex. False for a triangle it cannot draw at all.
    static bool Fits(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, glm::ivec2 textureSize);

private:
    struct Triangle {
        int a = 0, b = 0, c = 0;
    };
    static const SDL_Vertex& At(std::span<const SDL_Vertex> vertices, int index);
    static bool Drawable(const SDL_Vertex& v);
    static bool Fits(std::span<const SDL_Vertex> vertices, Triangle t, glm::ivec2 textureSize);
    // The triangle's vertices turned so the third is the one nearest the texture's origin.
    static Triangle NearestOriginLast(std::span<const SDL_Vertex> vertices, Triangle t, glm::ivec2 textureSize);
    // Appends the triangle, turned, unless it does not fit; false then.
    bool AddTurned(Triangle t, glm::ivec2 textureSize, std::span<const SDL_Vertex> vertices);
    // Appends the triangle cut into cuts x cuts triangles, leaving out any that does not
    // fit; false if one did not.
    bool AddCut(std::span<const SDL_Vertex> vertices, Triangle t, int cuts, glm::ivec2 textureSize);
    // The grid point with weights wa, wb, wc (adding up to `cuts`) on a, b, c.
    static SDL_Vertex GridPoint(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int wa, int wb,
                                int wc, int cuts);
    // The draw with each triangle cut so (1: only turned); false if a triangle was left out.
    bool Build(std::span<const SDL_Vertex> vertices, int cuts, glm::ivec2 textureSize);

    // Kept between draws, so steady drawing allocates nothing.
    std::vector<Triangle> triangles;
    std::vector<SDL_Vertex> outVertices;
    std::vector<int> outIndices;
};
