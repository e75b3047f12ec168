// SoftwareTriangles: a textured draw SDL's software blitter would overflow on becomes
// triangles it draws within its 32 bits, covering the same pixels with the same texture
// mapping and the same outline (no crack along the edges triangles share).
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/render/SoftwareTriangles.hpp"

namespace {

SDL_Vertex V(float x, float y, float u, float v) { return {{x, y}, {255, 255, 255, 255}, {u, v}}; }

// A quad as the backend hands it to SDL: from the bottom-left corner (the larger y, SDL
// counting rows from the top), counter-clockwise on screen, indexed 0 1 2, 0 2 3.
struct Quad {
    glm::vec2 bottomLeft, side, up;
};

struct Draw {
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    void Add(Quad q) {
        const int base = static_cast<int>(vertices.size());
        const glm::vec2 corners[4] = {q.bottomLeft, q.bottomLeft + q.side, q.bottomLeft + q.side + q.up,
                                      q.bottomLeft + q.up};
        const glm::vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        for (int i = 0; i < 4; ++i) vertices.push_back(V(corners[i].x, corners[i].y, uvs[i].x, uvs[i].y));
        for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
    }
};

using Triangle = std::array<SDL_Vertex, 3>;

std::vector<Triangle> Triangles(std::span<const SDL_Vertex> vertices, std::span<const int> indices) {
    std::vector<Triangle> out;
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        out.push_back({vertices[static_cast<std::size_t>(indices[i])], vertices[static_cast<std::size_t>(indices[i + 1])],
                       vertices[static_cast<std::size_t>(indices[i + 2])]});
    }
    return out;
}

double SignedArea(const Triangle& t) {
    const double ux = t[1].position.x - t[0].position.x, uy = t[1].position.y - t[0].position.y;
    const double vx = t[2].position.x - t[0].position.x, vy = t[2].position.y - t[0].position.y;
    return (ux * vy - uy * vx) * 0.5;
}

double Area(const std::vector<Triangle>& triangles) {
    double area = 0.0;
    for (const Triangle& t : triangles) area += std::abs(SignedArea(t));
    return area;
}

// The texture coordinate the draw's own triangle under the point gives it.
std::optional<glm::dvec2> MappedUv(const std::vector<Triangle>& draw, glm::dvec2 p) {
    for (const Triangle& t : draw) {
        const double area = SignedArea(t) * 2.0;
        if (area == 0.0) continue;
        const auto weight = [&](const SDL_Vertex& a, const SDL_Vertex& b) {
            return ((b.position.x - a.position.x) * (p.y - a.position.y) -
                    (b.position.y - a.position.y) * (p.x - a.position.x)) / area;
        };
        const double w0 = weight(t[1], t[2]), w1 = weight(t[2], t[0]), w2 = weight(t[0], t[1]);
        if (std::min({w0, w1, w2}) < -1e-6) continue;
        return w0 * glm::dvec2(t[0].tex_coord.x, t[0].tex_coord.y) + w1 * glm::dvec2(t[1].tex_coord.x, t[1].tex_coord.y) +
               w2 * glm::dvec2(t[2].tex_coord.x, t[2].tex_coord.y);
    }
    return std::nullopt;
}

// The length of the edges only one triangle has: the draw's outline. An edge cut on one
// side and not on the other (a crack the blitter can leave unfilled) adds to it.
double OutlineLength(const std::vector<Triangle>& triangles) {
    std::map<std::pair<std::pair<float, float>, std::pair<float, float>>, int> edges;
    for (const Triangle& t : triangles) {
        for (int i = 0; i < 3; ++i) {
            std::pair<float, float> a{t[i].position.x, t[i].position.y};
            std::pair<float, float> b{t[(i + 1) % 3].position.x, t[(i + 1) % 3].position.y};
            ++edges[std::minmax(a, b)];
        }
    }
    double length = 0.0;
    for (const auto& [edge, count] : edges) {
        if (count == 1) length += std::hypot(edge.first.first - edge.second.first, edge.first.second - edge.second.second);
    }
    return length;
}

struct DrawCase {
    const char* name;
    std::vector<Quad> quads;
    glm::ivec2 textureSize;
    bool overflowsAsItCame;
};

class SoftwareTrianglesDraws : public ::testing::TestWithParam<DrawCase> {};

TEST_P(SoftwareTrianglesDraws, EveryTriangleFitsAndTheDrawLooksTheSame) {
    Draw draw;
    for (const Quad& q : GetParam().quads) draw.Add(q);
    const std::vector<Triangle> before = Triangles(draw.vertices, draw.indices);
    const glm::ivec2 size = GetParam().textureSize;
    const bool overflows = std::any_of(before.begin(), before.end(), [&](const Triangle& t) {
        return !SoftwareTriangles::Fits(t[0], t[1], t[2], size);
    });
    ASSERT_EQ(overflows, GetParam().overflowsAsItCame) << "the case shows what it is named for";

    SoftwareTriangles triangles;
    std::vector<SDL_Vertex> vertices = draw.vertices;
    if (!triangles.Prepare(vertices, draw.indices, size)) {
        EXPECT_FALSE(overflows) << "left as it came";
        return;
    }
    ASSERT_TRUE(overflows) << "a draw that fits is drawn as it came";
    const std::vector<Triangle> after = Triangles(triangles.Vertices(), triangles.Indices());
    for (const Triangle& t : after) {
        EXPECT_TRUE(SoftwareTriangles::Fits(t[0], t[1], t[2], size))
            << "at " << t[0].position.x << ", " << t[0].position.y;
        EXPECT_EQ(SignedArea(t) > 0.0, SignedArea(before.front()) > 0.0) << "the winding is kept";
    }
    EXPECT_NEAR(Area(after), Area(before), Area(before) * 1e-6);
    EXPECT_NEAR(OutlineLength(after), OutlineLength(before), 1e-2);
    for (const SDL_Vertex& v : triangles.Vertices()) {
        const std::optional<glm::dvec2> uv = MappedUv(before, {v.position.x, v.position.y});
        ASSERT_TRUE(uv) << "a vertex outside the draw at " << v.position.x << ", " << v.position.y;
        EXPECT_NEAR(v.tex_coord.x, uv->x, 1e-5);
        EXPECT_NEAR(v.tex_coord.y, uv->y, 1e-5);
    }
}

const float Turn = 0.70710678f;

INSTANTIATE_TEST_SUITE_P(
    Draws, SoftwareTrianglesDraws,
    ::testing::Values(
        // The consent notice's text at 1080 x 1920.
        DrawCase{"NoticeTextAt1080", {{{90, 1266}, {900, 0}, {0, -832}}}, {900, 832}, true},
        // The same at 540 x 960 was always drawn.
        DrawCase{"NoticeTextAt540", {{{45, 633}, {450, 0}, {0, -416}}}, {450, 416}, false},
        DrawCase{"BackdropOverTheScreen", {{{0, 1920}, {1077.35f, 0}, {0, -1920}}}, {815, 1448}, true},
        // The magnet's ring turning, larger than the screen is wide.
        DrawCase{"TurnedRing", {{{540, 1600}, {1000 * Turn, -1000 * Turn}, {-1000 * Turn, -1000 * Turn}}}, {1024, 1024},
                 true},
        // Small glyphs far into their page, with one large picture in the same draw.
        DrawCase{"GlyphsWithALargeQuad",
                 {{{10, 60}, {40, 0}, {0, -50}}, {{60, 60}, {40, 0}, {0, -50}}, {{0, 1900}, {1080, 0}, {0, -1800}}},
                 {1024, 1024},
                 true},
        DrawCase{"SmallSprites", {{{10, 60}, {128, 0}, {0, -128}}, {{300, 600}, {200, 0}, {0, -200}}}, {256, 256}, false}),
    [](const ::testing::TestParamInfo<DrawCase>& info) { return std::string(info.param.name); });

TEST(SoftwareTriangles, TextureCoordinatesAreHeldToTheTexture) {
    // A picture scrolled past its edge: the blitter would read outside the texture.
    std::vector<SDL_Vertex> vertices{V(0, 100, -0.5f, 1.5f), V(100, 100, 1.5f, 1.5f), V(100, 0, 1.5f, -0.5f)};
    SoftwareTriangles triangles;
    EXPECT_FALSE(triangles.Prepare(vertices, {}, {64, 64})) << "small enough as it came";
    for (const SDL_Vertex& v : vertices) {
        EXPECT_GE(std::min(v.tex_coord.x, v.tex_coord.y), 0.0f);
        EXPECT_LE(std::max(v.tex_coord.x, v.tex_coord.y), 1.0f);
    }
}

// Triangles the blitter cannot draw are left out, and the rest of the draw is kept
// (three vertices a triangle, without indices).
TEST(SoftwareTriangles, TrianglesThatCannotBeDrawnAreLeftOut) {
    const float nan = std::nanf("");
    std::vector<SDL_Vertex> vertices{V(0, 0, 0, 0),    V(0, 100, 0, 1),       V(100, 100, 1, 1),
                                     V(nan, 100, 0, 1), V(100, 100, 1, 1),     V(100, 0, 1, 0),
                                     V(0, 100, 0, 1),   V(3.0e9f, 100, 1, 1), V(100, 0, 1, 0),
                                     V(0, 100, 0, 1),   V(100, 100, nan, 1),  V(100, 0, 1, 0)};
    SoftwareTriangles triangles;
    ASSERT_TRUE(triangles.Prepare(vertices, {}, {64, 64}));
    const std::vector<Triangle> drawn = Triangles(triangles.Vertices(), triangles.Indices());
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(glm::vec2(drawn[0][0].position.x, drawn[0][0].position.y), glm::vec2(0, 100));
    EXPECT_EQ(glm::vec2(drawn[0][2].position.x, drawn[0][2].position.y), glm::vec2(0, 0))
        << "turned, the vertex nearest the texture's origin last";
}

TEST(SoftwareTriangles, IndicesOutsideTheVerticesAreLeftOut) {
    std::vector<SDL_Vertex> vertices{V(0, 100, 0, 1), V(100, 100, 1, 1), V(100, 0, 1, 0)};
    const std::vector<int> indices{0, 1, 2, 0, 2, 3, -1, 0, 1};
    SoftwareTriangles triangles;
    ASSERT_TRUE(triangles.Prepare(vertices, indices, {64, 64}));
    EXPECT_EQ(triangles.Indices().size(), 3u);
}

} // namespace
