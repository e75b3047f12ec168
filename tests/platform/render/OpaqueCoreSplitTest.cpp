// OpaqueCoreSplit: an alpha-blended draw of quads becomes unblended cores and blended
// rings that cover the same pixels with the same texture coordinates, in the same order.
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/render/OpaqueCoreSplit.hpp"

namespace {

// The core is 0.5 wide and 0.75 high in uv, three eighths of a quad that shows the whole texture.
// It lies clear of all four edges, so such a quad leaves cells on every side of it. The margins
// differ, 0.25 across and 0.125 down, so swapped axes would break the uv bounds checked below.
const glm::vec2 CoreMin{0.25f, 0.125f};
const glm::vec2 CoreMax{0.75f, 0.875f};

// A quad from its bottom-left corner and its two sides, uvs of the whole texture
// (image rows top to bottom), as a sprite renderer makes it.
std::array<RenderVertex, 4> Quad(glm::vec2 at, glm::vec2 side, glm::vec2 up, Color color = Color::White()) {
    return {{{at, color, {0.0f, 1.0f}},
             {at + side, color, {1.0f, 1.0f}},
             {at + side + up, color, {1.0f, 0.0f}},
             {at + up, color, {0.0f, 0.0f}}}};
}

// Gathers quads into one vertex list and one index list, the form that Split takes; quads keep the
// order of their Add calls.
struct Draw {
    std::vector<RenderVertex> vertices;
    std::vector<int> indices;
    void Add(const std::array<RenderVertex, 4>& quad) {
        // Taken before the insert, so it is the index of the new quad's first corner.
        const int base = static_cast<int>(vertices.size());
        vertices.insert(vertices.end(), quad.begin(), quad.end());
        // Two triangles share the diagonal from corner 0 to corner 2. The second quad added gets
        // 4, 5, 6, 4, 6, 7. KeptWhole shows that the same pixels under another index order are not
        // split.
        for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
    }
};

// Half the cross product of two sides. The absolute value makes a mirrored quad, whose triangles
// wind the other way, count as positive too.
float TriangleArea(const RenderVertex& a, const RenderVertex& b, const RenderVertex& c) {
    const glm::vec2 u = b.position - a.position;
    const glm::vec2 v = c.position - a.position;
    return std::abs(u.x * v.y - u.y * v.x) * 0.5f;
}

// Adds up the triangles as they are listed, so an overlap counts twice and a gap counts as
// nothing. That is why comparing the sum with the whole quad's area finds both.
float Area(const OpaqueCoreSplit::Run& run) {
    float area = 0.0f;
    for (std::size_t i = 0; i + 2 < run.indices.size(); i += 3) {
        area += TriangleArea(run.vertices[static_cast<std::size_t>(run.indices[i])],
                             run.vertices[static_cast<std::size_t>(run.indices[i + 1])],
                             run.vertices[static_cast<std::size_t>(run.indices[i + 2])]);
    }
    return area;
}

// Where the quad's mapping puts texture coordinate `uv`: each vertex of a split keeps
// the position the whole quad gives its uv.
void ExpectOnTheQuad(const OpaqueCoreSplit::Run& run, const std::array<RenderVertex, 4>& quad) {
    // Sides are taken from corner 0 to its neighbours 1 and 3, which describes the whole quad as
    // long as it is a parallelogram.
    const glm::vec2 side = quad[1].position - quad[0].position;
    const glm::vec2 up = quad[3].position - quad[0].position;
    for (const RenderVertex& v : run.vertices) {
        // The quad's uv runs 0..1 along its side and 1..0 up it.
        const glm::vec2 expected = quad[0].position + v.uv.x * side + (1.0f - v.uv.y) * up;
        // For the upright quad, uv (0.25, 0.875) must lie at x = 10.5 + 0.25 * 300 = 85.5 and y =
        // 20.25 + 0.125 * 400 = 70.25.
        EXPECT_NEAR(v.position.x, expected.x, 0.01f);
        EXPECT_NEAR(v.position.y, expected.y, 0.01f);
        // Comparing with corner 0 is enough because Quad gives its four corners one colour.
        EXPECT_EQ(v.color, quad[0].color);
    }
}

struct SplitCase {
    std::string name;
    std::array<RenderVertex, 4> quad;
};
std::ostream& operator<<(std::ostream& out, const SplitCase& c) { return out << c.name; }

class SplitQuads : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitQuads, DrawTheCoreUnblendedAndTheRingBlendedOverTheSamePixels) {
    const auto& quad = GetParam().quad;
    Draw draw;
    draw.Add(quad);
    OpaqueCoreSplit split;
    ASSERT_TRUE(split.Split(draw.vertices, draw.indices, CoreMin, CoreMax));
    ASSERT_EQ(split.RunCount(), 2u);
    const OpaqueCoreSplit::Run core = split.RunAt(0);
    const OpaqueCoreSplit::Run ring = split.RunAt(1);
    EXPECT_EQ(core.blend, BlendMode::Opaque);
    EXPECT_EQ(ring.blend, BlendMode::Alpha);
    // The core's four edges cut the quad into three columns and three rows. Without the middle
    // cell that leaves eight, each of two triangles or six indices, 48 in all.
    EXPECT_EQ(ring.indices.size(), 8u * 6u) << "the eight cells around the core";
    for (const RenderVertex& v : core.vertices) {
        // The core run may not reach past the opaque part of the texture, as its texels are drawn
        // without blending. The small slack allows for float rounding.
        EXPECT_GE(v.uv.x, CoreMin.x - 1e-6f);
        EXPECT_LE(v.uv.x, CoreMax.x + 1e-6f);
        EXPECT_GE(v.uv.y, CoreMin.y - 1e-6f);
        EXPECT_LE(v.uv.y, CoreMax.y + 1e-6f);
    }
    // The uncut draw is measured by the same function, so rotated sides given as rounded decimals
    // need no separate expected area.
    const float whole = Area({draw.vertices, draw.indices, BlendMode::Alpha});
    // The core takes 0.5 * 0.75 of the quad: 45000 of the 120000 pixels of a 300 by 400 one, give
    // or take 12.
    EXPECT_NEAR(Area(core), whole * 0.5f * 0.75f, whole * 1e-4f);
    EXPECT_NEAR(Area(core) + Area(ring), whole, whole * 1e-4f);
    ExpectOnTheQuad(core, quad);
    ExpectOnTheQuad(ring, quad);
}

// Between them the quads have a reversed winding, sides off the axes, sides that swap axes and a
// colour other than white. The tint has alpha 1, so its core can still go unblended.
INSTANTIATE_TEST_SUITE_P(
    Quads, SplitQuads,
    ::testing::Values(SplitCase{"Upright", Quad({10.5f, 20.25f}, {300, 0}, {0, 400})},
                      SplitCase{"Mirrored", Quad({310.5f, 20.0f}, {-300, 0}, {0, 400})},
                      SplitCase{"Rotated", Quad({200, 10}, {212.1f, 212.1f}, {-282.8f, 282.8f})},
                      SplitCase{"TurnedAQuarter", Quad({400, 10}, {0, 300}, {-400, 0})},
                      SplitCase{"Tinted", Quad({0, 0}, {300, 0}, {0, 400}, Color{0.5f, 0.8f, 1.0f, 1.0f})}),
    [](const ::testing::TestParamInfo<SplitCase>& info) { return info.param.name; });

TEST(OpaqueCoreSplitTest, KeepsTheOrderOfTheQuads) {
    Draw draw;
    draw.Add(Quad({0, 0}, {20, 0}, {0, 20}));      // too small to split
    draw.Add(Quad({5, 5}, {300, 0}, {0, 400}));    // split
    draw.Add(Quad({10, 10}, {20, 0}, {0, 20}));    // too small, over the big one
    OpaqueCoreSplit split;
    ASSERT_TRUE(split.Split(draw.vertices, draw.indices, CoreMin, CoreMax));
    // Three runs and not four: the big quad's ring and the small quad after it are both blended
    // and adjacent in order, so they share a run.
    ASSERT_EQ(split.RunCount(), 3u);
    EXPECT_EQ(split.RunAt(0).blend, BlendMode::Alpha);
    EXPECT_EQ(split.RunAt(0).indices.size(), 6u) << "the first small quad, under the big one";
    // Together with the last vertex checked below, this tells the two small quads apart, which
    // have the same size and index count.
    EXPECT_EQ(split.RunAt(0).vertices[0].position, glm::vec2(0, 0));
    EXPECT_EQ(split.RunAt(1).blend, BlendMode::Opaque);
    EXPECT_EQ(split.RunAt(2).blend, BlendMode::Alpha);
    // Eight ring cells and one whole quad make nine quads, 54 indices.
    EXPECT_EQ(split.RunAt(2).indices.size(), 9u * 6u) << "the big quad's ring, then the last small quad";
    // The last vertex is the last quad's top-left corner, (10, 10) + (0, 20), so that quad comes
    // after the ring and stays on top of the big one.
    EXPECT_EQ(split.RunAt(2).vertices.back().position, glm::vec2(10, 30));
    for (std::size_t r = 0; r < split.RunCount(); ++r) {
        const OpaqueCoreSplit::Run run = split.RunAt(r);
        // Indices count from the run's own first vertex, not from the start of the draw, so each
        // must be below that run's vertex count.
        for (const int i : run.indices) ASSERT_LT(static_cast<std::size_t>(i), run.vertices.size());
    }
}

struct KeptCase {
    std::string name;
    std::vector<RenderVertex> vertices;
    std::vector<int> indices;
};
std::ostream& operator<<(std::ostream& out, const KeptCase& c) { return out << c.name; }

// Builds the lists through Draw::Add, so such a case differs from a splittable draw in its quad
// alone and not in its indices.
KeptCase Kept(std::string name, std::array<RenderVertex, 4> quad) {
    Draw draw;
    draw.Add(quad);
    return {std::move(name), draw.vertices, draw.indices};
}

class KeptWhole : public ::testing::TestWithParam<KeptCase> {};

TEST_P(KeptWhole, IsNotSplit) {
    OpaqueCoreSplit split;
    // False means that Split made no use of the draw and the caller still has it to draw whole.
    EXPECT_FALSE(split.Split(GetParam().vertices, GetParam().indices, CoreMin, CoreMax));
}

std::array<RenderVertex, 4> Projected() {
    auto quad = Quad({0, 0}, {300, 0}, {0, 400});
    // The top right corner moves from (300, 400) to (260, 400). The quad is no parallelogram any
    // more, so its two sides no longer give the place of every uv.
    quad[2].position.x -= 40.0f;  // the far side of a card turning away
    return quad;
}

std::array<RenderVertex, 4> Shaded() {
    auto quad = Quad({0, 0}, {300, 0}, {0, 400});
    // Alpha stays 1, so it is the unequal corner colours that must prevent the split, not
    // translucency.
    quad[2].color = Color{0.5f, 0.5f, 0.5f, 1.0f};
    return quad;
}

std::array<RenderVertex, 4> OutsideTheCore() {
    auto quad = Quad({0, 0}, {300, 0}, {0, 400});
    // Maps u from 0..1 to 0.8..1, wholly right of the core's edge at 0.75.
    for (RenderVertex& v : quad) v.uv.x = 0.8f + v.uv.x * 0.2f;  // shows only the right edge's texels
    return quad;
}

KeptCase Triangles() {
    Draw draw;
    draw.Add(Quad({0, 0}, {300, 0}, {0, 400}));
    // The same two triangles over the same pixels, but the second one starts at corner 2 instead
    // of corner 0.
    draw.indices = {0, 1, 2, 2, 3, 0};
    return {"TrianglesOfAnotherOrder", draw.vertices, draw.indices};
}

INSTANTIATE_TEST_SUITE_P(
    Draws, KeptWhole,
    ::testing::Values(Kept("Translucent", Quad({0, 0}, {300, 0}, {0, 400}, Color::White().WithAlpha(0.9f))),
                      Kept("TooSmall", Quad({0, 0}, {60, 0}, {0, 60})), Kept("Projected", Projected()),
                      Kept("ShadedCorners", Shaded()), Kept("ShowsNoneOfTheCore", OutsideTheCore()), Triangles(),
                      KeptCase{"Nothing", {}, {}}),
    [](const ::testing::TestParamInfo<KeptCase>& info) { return info.param.name; });

} // namespace
