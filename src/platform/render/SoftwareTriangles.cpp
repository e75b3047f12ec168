/*
 * Rewrites a textured triangle list so that each triangle kept meets the limit tested by Fits.
 * Prepare clamps the texture coordinates, gathers the usable triangles and stops there when the
 * draw can go out as it came. Otherwise it calls Build with a growing number of cuts until no
 * triangle is refused or MaxCuts is reached. Build either turns the triangles or sends them
 * through AddCut, and both ways end in AddTurned, which does the final test. The output arrays are
 * members that each Build starts afresh.
 */
#include "platform/render/SoftwareTriangles.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

float ToUnit(float v) { return std::clamp(v, 0.0f, 1.0f); }

// The farther of a vertex's two texel coordinates from the origin, as the blitter
// works it out (truncated after scaling by the texture's size).
std::int64_t TexelReach(const SDL_Vertex& v, glm::ivec2 size) {
    // Both coordinates must be finite here, since a NaN passes through the clamp and has no
    // defined conversion to int. At 0.5 on a texture 900 wide this gives 450, and at 1.0 it gives
    // 900.
    const int x = static_cast<int>(ToUnit(v.tex_coord.x) * static_cast<float>(size.x));
    const int y = static_cast<int>(ToUnit(v.tex_coord.y) * static_cast<float>(size.y));
    return std::max(x, y);
}

// A position as the blitter holds it: truncated to whole pixels, then in half pixels.
glm::i64vec2 HalfPixels(const SDL_Vertex& v) {
    // Truncation goes towards zero, so 10.9 becomes 20 half pixels and -0.9 becomes 0. Widening
    // before the doubling keeps the later products in 64 bits.
    return {std::int64_t{static_cast<int>(v.position.x)} * 2, std::int64_t{static_cast<int>(v.position.y)} * 2};
}

Uint8 Mix(Uint8 a, Uint8 b, Uint8 c, int wa, int wb, int wc, int cuts) {
    // The weights are not negative and add up to cuts, so the result lies between the corners'
    // values and fits a Uint8. Halfway between 0 and 255 is 127.5, which rounds to 128.
    const double sum = static_cast<double>(wa) * a + static_cast<double>(wb) * b + static_cast<double>(wc) * c;
    return static_cast<Uint8>(std::lround(sum / cuts));
}

// Sums of two non-zero terms whatever the order the corners come in (an addition of
// zero changes nothing), so a point on an edge is the same in both triangles sharing it.
float Mix(float a, float b, float c, int wa, int wb, int wc, int cuts) {
    const double sum = static_cast<double>(wa) * a + static_cast<double>(wb) * b + static_cast<double>(wc) * c;
    return static_cast<float>(sum / cuts);
}

// The triangle's doubled area in half pixels squared, as the blitter works it out.
std::int64_t DoubledArea(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
    const glm::i64vec2 pa = HalfPixels(a), pb = HalfPixels(b), pc = HalfPixels(c);
    // The absolute value makes the winding irrelevant. Legs of 100 and 50 pixels at a right angle
    // are 200 and 100 half pixels, giving 20000.
    return std::abs((pb.x - pa.x) * (pc.y - pa.y) - (pb.y - pa.y) * (pc.x - pa.x));
}

} // namespace

const SDL_Vertex& SoftwareTriangles::At(std::span<const SDL_Vertex> vertices, int index) {
    return vertices[static_cast<std::size_t>(index)];
}

bool SoftwareTriangles::Drawable(const SDL_Vertex& v) {
    const auto finite = [](float f) { return std::isfinite(f); };
    return finite(v.position.x) && finite(v.position.y) && finite(v.tex_coord.x) && finite(v.tex_coord.y) &&
           std::abs(v.position.x) <= MaxCoordinate && std::abs(v.position.y) <= MaxCoordinate;
}

bool SoftwareTriangles::Fits(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, glm::ivec2 textureSize) {
    // This test has to come first: the conversions to int below are defined only for finite values
    // of limited size.
    if (!Drawable(a) || !Drawable(b) || !Drawable(c)) return false;
    // A third vertex at the texture's origin has reach 0 and a flat triangle has area 0, so either
    // one fits whatever the other factor is.
    return TexelReach(c, textureSize) * DoubledArea(a, b, c) < ProductLimit;
}

bool SoftwareTriangles::Fits(std::span<const SDL_Vertex> vertices, Triangle t, glm::ivec2 textureSize) {
    return Fits(At(vertices, t.a), At(vertices, t.b), At(vertices, t.c), textureSize);
}

SoftwareTriangles::Triangle SoftwareTriangles::NearestOriginLast(std::span<const SDL_Vertex> vertices, Triangle t,
                                                                 glm::ivec2 textureSize) {
    const std::int64_t ra = TexelReach(At(vertices, t.a), textureSize);
    const std::int64_t rb = TexelReach(At(vertices, t.b), textureSize);
    const std::int64_t rc = TexelReach(At(vertices, t.c), textureSize);
    // Turned, not mirrored: the triangle keeps its winding.
    if (ra < rb && ra < rc) return {t.b, t.c, t.a};
    // Here a is not strictly the nearest, so comparing b with c settles it. Reaches of 5, 5, 9 put
    // b last, while 5, 9, 5 leave the triangle as it is.
    if (rb < rc) return {t.c, t.a, t.b};
    return t;
}

SDL_Vertex SoftwareTriangles::GridPoint(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int wa, int wb,
                                        int wc, int cuts) {
    SDL_Vertex p;
    p.position.x = Mix(a.position.x, b.position.x, c.position.x, wa, wb, wc, cuts);
    p.position.y = Mix(a.position.y, b.position.y, c.position.y, wa, wb, wc, cuts);
    p.tex_coord.x = Mix(a.tex_coord.x, b.tex_coord.x, c.tex_coord.x, wa, wb, wc, cuts);
    p.tex_coord.y = Mix(a.tex_coord.y, b.tex_coord.y, c.tex_coord.y, wa, wb, wc, cuts);
    p.color.r = Mix(a.color.r, b.color.r, c.color.r, wa, wb, wc, cuts);
    p.color.g = Mix(a.color.g, b.color.g, c.color.g, wa, wb, wc, cuts);
    p.color.b = Mix(a.color.b, b.color.b, c.color.b, wa, wb, wc, cuts);
    p.color.a = Mix(a.color.a, b.color.a, c.color.a, wa, wb, wc, cuts);
    return p;
}

bool SoftwareTriangles::AddTurned(Triangle t, glm::ivec2 textureSize, std::span<const SDL_Vertex> vertices) {
    // Turning comes before the test because Fits weighs only the third vertex's texel.
    t = NearestOriginLast(vertices, t, textureSize);
    if (!Fits(vertices, t, textureSize)) return false;
    outIndices.insert(outIndices.end(), {t.a, t.b, t.c});
    return true;
}

bool SoftwareTriangles::AddCut(std::span<const SDL_Vertex> vertices, Triangle t, int cuts, glm::ivec2 textureSize) {
    // These references stay valid while outVertices grows only because the input is a different
    // array.
    const SDL_Vertex& a = At(vertices, t.a);
    const SDL_Vertex& b = At(vertices, t.b);
    const SDL_Vertex& c = At(vertices, t.c);
    // Row j (the weight on c) holds cuts - j + 1 points, i (the weight on b) along it.
    const int first = static_cast<int>(outVertices.size());
    for (int j = 0; j <= cuts; ++j) {
        // Two cuts give rows of 3, 2 and 1 points, six in all. The weight on a is whatever i and j
        // leave of cuts.
        for (int i = 0; i + j <= cuts; ++i) outVertices.push_back(GridPoint(a, b, c, cuts - i - j, i, j, cuts));
    }
    // Row j starts after the j longer rows before it. With four cuts, row 2 starts at 2 * 5 - 1 =
    // 9, after rows of 5 and 4 points.
    const auto at = [&](int i, int j) { return first + j * (cuts + 1) - j * (j - 1) / 2 + i; };
    bool allFit = true;
    for (int j = 0; j < cuts; ++j) {
        for (int i = 0; i + j < cuts; ++i) {
            // AddTurned stands left of the && so that it still runs after an earlier triangle was
            // refused.
            allFit = AddTurned({at(i, j), at(i + 1, j), at(i, j + 1)}, textureSize, outVertices) && allFit;
            // The last place in a row has no second triangle beside it. Two cuts thus give three
            // triangles of the first kind and one of the second, 2 * 2 in all.
            if (i + j + 1 < cuts) {
                allFit = AddTurned({at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)}, textureSize, outVertices) && allFit;
            }
        }
    }
    return allFit;
}

bool SoftwareTriangles::Build(std::span<const SDL_Vertex> vertices, int cuts, glm::ivec2 textureSize) {
    outVertices.clear();
    outIndices.clear();
    bool allFit = true;
    // Prepare asks for one cut only when every triangle it kept already fits and the draw was
    // refused for an unusable one.
    if (cuts == 1) {
        // The vertices are copied whole, so the triangles' indices mean the same in the output.
        outVertices.assign(vertices.begin(), vertices.end());
        for (const Triangle& t : triangles) allFit = AddTurned(t, textureSize, vertices) && allFit;
        return allFit;
    }
    for (const Triangle& t : triangles) allFit = AddCut(vertices, t, cuts, textureSize) && allFit;
    return allFit;
}

bool SoftwareTriangles::Prepare(std::vector<SDL_Vertex>& vertices, std::span<const int> indices,
                                glm::ivec2 textureSize) {
    for (SDL_Vertex& v : vertices) {
        // Values that are not finite are left alone for Drawable to refuse.
        if (std::isfinite(v.tex_coord.x)) v.tex_coord.x = ToUnit(v.tex_coord.x);
        if (std::isfinite(v.tex_coord.y)) v.tex_coord.y = ToUnit(v.tex_coord.y);
    }
    const std::size_t count = indices.empty() ? vertices.size() : indices.size();
    const auto index = [&](std::size_t i) { return indices.empty() ? static_cast<int>(i) : indices[i]; };
    const int vertexCount = static_cast<int>(vertices.size());
    triangles.clear();
    bool safe = true;
    std::int64_t worst = 0;
    // One or two indices left over at the end make no triangle and are ignored.
    for (std::size_t i = 0; i + 2 < count; i += 3) {
        const Triangle t{index(i), index(i + 1), index(i + 2)};
        // The range is checked before At is called, as At does no checking of its own.
        const bool inRange = std::min({t.a, t.b, t.c}) >= 0 && std::max({t.a, t.b, t.c}) < vertexCount;
        if (!inRange || !Drawable(At(vertices, t.a)) || !Drawable(At(vertices, t.b)) || !Drawable(At(vertices, t.c))) {
            safe = false;
            continue;
        }
        triangles.push_back(t);
        if (Fits(vertices, t, textureSize)) continue;
        safe = false;
        const std::int64_t reach = std::max({TexelReach(At(vertices, t.a), textureSize),
                                             TexelReach(At(vertices, t.b), textureSize),
                                             TexelReach(At(vertices, t.c), textureSize)});
        // The farthest corner is used, not the third. Half of a 1080 x 1920 rectangle reaching
        // texel 900 gives 900 * 2160 * 3840 = 7464960000; two cuts allow 4 * 2^30, which is too
        // little, so the first try is four.
        worst = std::max(worst, reach * DoubledArea(At(vertices, t.a), At(vertices, t.b), At(vertices, t.c)));
    }
    if (safe) return false;
    // Cutting each side in n parts divides a triangle's area by n * n: the first try is
    // the fewest cuts that bring the worst triangle's farthest texel under the limit.
    int cuts = 1;
    while (cuts < MaxCuts && worst >= ProductLimit * cuts * cuts) cuts *= 2;
    while (!Build(vertices, cuts, textureSize) && cuts < MaxCuts) cuts *= 2;
    // This is also the result when MaxCuts was not enough; the output then lacks the triangles
    // that did not fit.
    return true;
}
