// AlphaCellSplit: a blended draw of quads becomes the same quads less their empty cells,
// their opaque cells unblended, over the same pixels with the same texture coordinates,
// in the same order.
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/render/AlphaCellSplit.hpp"

namespace {

using Kind = AlphaCells::Kind;

// 128 x 128 texels, 8 x 8 cells of 16: the left 40 columns empty, the rest opaque over
// the top half and half seen below. With the margins the cells are EEMOOOOO in the top
// three rows and EEMMMMMM in the other five (E empty, M mixed, O opaque).
AlphaCells Cells() {
    const glm::ivec2 size{128, 128};
    std::vector<std::uint32_t> texels;
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x) texels.push_back(x < 40 ? 0u : y < 64 ? 0xffffffffu : 0x80ffffffu);
    return *AlphaCells::Find(texels.data(), size.x * 4, size, 0xff000000u);
}

// A quad from its bottom-left corner and its two sides, uvs of the whole texture
// (image rows top to bottom), as a sprite renderer makes it.
std::array<RenderVertex, 4> Quad(glm::vec2 at, glm::vec2 side, glm::vec2 up, Color color = Color::White()) {
    return {{{at, color, {0.0f, 1.0f}},
             {at + side, color, {1.0f, 1.0f}},
             {at + side + up, color, {1.0f, 0.0f}},
             {at + up, color, {0.0f, 0.0f}}}};
}

struct Draw {
    std::vector<RenderVertex> vertices;
    std::vector<int> indices;
    void Add(const std::array<RenderVertex, 4>& quad) {
        const int base = static_cast<int>(vertices.size());
        vertices.insert(vertices.end(), quad.begin(), quad.end());
        for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
    }
};

struct Triangle {
    const RenderVertex& a;
    const RenderVertex& b;
    const RenderVertex& c;
    float Area() const {
        const glm::vec2 u = b.position - a.position;
        const glm::vec2 v = c.position - a.position;
        return std::abs(u.x * v.y - u.y * v.x) * 0.5f;
    }
    glm::vec2 CentreUv() const { return (a.uv + b.uv + c.uv) / 3.0f; }
};

template <typename Each>
void ForTriangles(const AlphaCellSplit::Run& run, Each each) {
    for (std::size_t i = 0; i + 2 < run.indices.size(); i += 3) {
        each(Triangle{run.vertices[static_cast<std::size_t>(run.indices[i])],
                      run.vertices[static_cast<std::size_t>(run.indices[i + 1])],
                      run.vertices[static_cast<std::size_t>(run.indices[i + 2])]});
    }
}

Kind KindAt(const AlphaCells& cells, glm::vec2 uv) { return cells.At(cells.CellAt(0, uv.x), cells.CellAt(1, uv.y)); }

// The share of the picture's area in cells of a kind.
float Share(const AlphaCells& cells, Kind kind) {
    float share = 0.0f;
    for (int y = 0; y < cells.Count().y; ++y) {
        for (int x = 0; x < cells.Count().x; ++x) {
            if (cells.At(x, y) != kind) continue;
            share += (cells.Edge(0, x + 1) - cells.Edge(0, x)) * (cells.Edge(1, y + 1) - cells.Edge(1, y));
        }
    }
    return share;
}

// Each vertex of a split keeps the position the whole quad gives its uv.
void ExpectOnTheQuad(const AlphaCellSplit::Run& run, const std::array<RenderVertex, 4>& quad) {
    const glm::vec2 side = quad[1].position - quad[0].position;
    const glm::vec2 up = quad[3].position - quad[0].position;
    for (const RenderVertex& v : run.vertices) {
        // The quad's uv runs 0..1 along its side and 1..0 up it.
        const glm::vec2 expected = quad[0].position + v.uv.x * side + (1.0f - v.uv.y) * up;
        EXPECT_NEAR(v.position.x, expected.x, 0.01f);
        EXPECT_NEAR(v.position.y, expected.y, 0.01f);
        EXPECT_EQ(v.color, quad[0].color);
    }
}

struct SplitCase {
    std::string name;
    std::array<RenderVertex, 4> quad;
    BlendMode blend = BlendMode::Alpha;
    // Quads drawn: the cells joined into rectangles on an upright quad, one a cell on a
    // turned one.
    std::size_t quads = 0;
};
std::ostream& operator<<(std::ostream& out, const SplitCase& c) { return out << c.name; }

class SplitQuads : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitQuads, LeaveOutTheEmptyCellsAndDrawTheOpaqueOnesUnblended) {
    const SplitCase& c = GetParam();
    const AlphaCells cells = Cells();
    Draw draw;
    draw.Add(c.quad);
    AlphaCellSplit split;
    ASSERT_TRUE(split.Split(draw.vertices, draw.indices, c.blend, cells));
    const bool opaqueShows = c.blend == BlendMode::Alpha && c.quad[0].color.a == 1.0f;
    float whole = 0.0f;
    ForTriangles({draw.vertices, draw.indices, c.blend}, [&](const Triangle& t) { whole += t.Area(); });
    float opaque = 0.0f;
    float blended = 0.0f;
    std::size_t quads = 0;
    for (std::size_t r = 0; r < split.RunCount(); ++r) {
        const AlphaCellSplit::Run run = split.RunAt(r);
        EXPECT_EQ(run.blend, opaqueShows && r == 0 ? BlendMode::Opaque : c.blend) << "run " << r;
        ForTriangles(run, [&](const Triangle& t) {
            const Kind kind = KindAt(cells, t.CentreUv());
            EXPECT_NE(kind, Kind::Empty);
            if (run.blend == BlendMode::Opaque) {
                EXPECT_EQ(kind, Kind::Opaque);
            }
            (run.blend == BlendMode::Opaque ? opaque : blended) += t.Area();
        });
        quads += run.indices.size() / 6;
        ExpectOnTheQuad(run, c.quad);
    }
    EXPECT_EQ(split.RunCount(), opaqueShows ? 2u : 1u);
    const float opaqueShare = opaqueShows ? Share(cells, Kind::Opaque) : 0.0f;
    EXPECT_NEAR(opaque, whole * opaqueShare, whole * 1e-4f);
    EXPECT_NEAR(opaque + blended, whole * (1.0f - Share(cells, Kind::Empty)), whole * 1e-4f);
    EXPECT_EQ(quads, c.quads);
}

// Upright: the opaque cells make one rectangle, the mixed ones two (the column beside
// the opaque ones, the rows below). Turned: six cells in each of the eight rows.
INSTANTIATE_TEST_SUITE_P(
    Quads, SplitQuads,
    ::testing::Values(SplitCase{"Upright", Quad({10.5f, 20.25f}, {300, 0}, {0, 400}), BlendMode::Alpha, 3},
                      SplitCase{"Mirrored", Quad({310.5f, 20.0f}, {-300, 0}, {0, 400}), BlendMode::Alpha, 3},
                      SplitCase{"TurnedAQuarter", Quad({400, 10}, {0, 300}, {-400, 0}), BlendMode::Alpha, 3},
                      SplitCase{"Rotated", Quad({200, 10}, {212.1f, 212.1f}, {-282.8f, 282.8f}), BlendMode::Alpha,
                                8 * 6},
                      SplitCase{"Tinted", Quad({0, 0}, {300, 0}, {0, 400}, Color{0.5f, 0.8f, 1.0f, 1.0f}),
                                BlendMode::Alpha, 3},
                      // Nothing shows unblended through a translucent colour or added light.
                      SplitCase{"Translucent", Quad({0, 0}, {300, 0}, {0, 400}, Color::White().WithAlpha(0.9f)),
                                BlendMode::Alpha, 1},
                      SplitCase{"Additive", Quad({0, 0}, {300, 0}, {0, 400}), BlendMode::Additive, 1}),
    [](const ::testing::TestParamInfo<SplitCase>& info) { return info.param.name; });

TEST(AlphaCellSplitTest, ShowsOnlyThePartOfTheTextureTheQuadShows) {
    auto quad = Quad({0, 0}, {300, 0}, {0, 400});
    for (RenderVertex& v : quad) v.uv = {0.25f + v.uv.x * 0.5f, 0.5f * v.uv.y};  // columns 2-5, rows 0-3
    Draw draw;
    draw.Add(quad);
    AlphaCellSplit split;
    ASSERT_TRUE(split.Split(draw.vertices, draw.indices, BlendMode::Alpha, Cells()));
    ASSERT_EQ(split.RunCount(), 2u);
    for (std::size_t r = 0; r < split.RunCount(); ++r) {
        for (const RenderVertex& v : split.RunAt(r).vertices) {
            EXPECT_GE(v.uv.x, 0.25f - 1e-6f);
            EXPECT_LE(v.uv.x, 0.75f + 1e-6f);
            EXPECT_LE(v.uv.y, 0.5f + 1e-6f);
        }
    }
    EXPECT_EQ(split.RunAt(0).indices.size(), 6u) << "columns 3-5 of rows 0-2, opaque";
    EXPECT_EQ(split.RunAt(1).indices.size(), 12u) << "column 2 of rows 0-2 and row 3, mixed";
}

TEST(AlphaCellSplitTest, KeepsTheOrderOfTheQuads) {
    Draw draw;
    draw.Add(Quad({0, 0}, {20, 0}, {0, 20}));    // too small to split
    draw.Add(Quad({5, 5}, {300, 0}, {0, 400}));  // split
    draw.Add(Quad({10, 10}, {20, 0}, {0, 20}));  // too small, over the big one
    AlphaCellSplit split;
    ASSERT_TRUE(split.Split(draw.vertices, draw.indices, BlendMode::Alpha, Cells()));
    ASSERT_EQ(split.RunCount(), 3u);
    EXPECT_EQ(split.RunAt(0).blend, BlendMode::Alpha);
    EXPECT_EQ(split.RunAt(0).indices.size(), 6u) << "the first small quad, under the big one";
    EXPECT_EQ(split.RunAt(0).vertices[0].position, glm::vec2(0, 0));
    EXPECT_EQ(split.RunAt(1).blend, BlendMode::Opaque);
    EXPECT_EQ(split.RunAt(2).blend, BlendMode::Alpha);
    EXPECT_EQ(split.RunAt(2).indices.size(), 3u * 6u) << "the big quad's mixed cells, then the last small quad";
    EXPECT_EQ(split.RunAt(2).vertices.back().position, glm::vec2(10, 30));
    for (std::size_t r = 0; r < split.RunCount(); ++r) {
        const AlphaCellSplit::Run run = split.RunAt(r);
        for (const int i : run.indices) ASSERT_LT(static_cast<std::size_t>(i), run.vertices.size());
    }
}

struct KeptCase {
    std::string name;
    std::vector<RenderVertex> vertices;
    std::vector<int> indices;
    BlendMode blend = BlendMode::Alpha;
};
std::ostream& operator<<(std::ostream& out, const KeptCase& c) { return out << c.name; }

KeptCase Kept(std::string name, std::array<RenderVertex, 4> quad, BlendMode blend = BlendMode::Alpha) {
    Draw draw;
    draw.Add(quad);
    return {std::move(name), draw.vertices, draw.indices, blend};
}

class KeptWhole : public ::testing::TestWithParam<KeptCase> {};

TEST_P(KeptWhole, IsNotSplit) {
    AlphaCellSplit split;
    EXPECT_FALSE(split.Split(GetParam().vertices, GetParam().indices, GetParam().blend, Cells()));
}

std::array<RenderVertex, 4> Projected() {
    auto quad = Quad({0, 0}, {300, 0}, {0, 400});
    quad[2].position.x -= 40.0f;  // the far side of a card turning away
    return quad;
}

std::array<RenderVertex, 4> Shaded() {
    auto quad = Quad({0, 0}, {300, 0}, {0, 400});
    quad[2].color = Color{0.5f, 0.5f, 0.5f, 1.0f};
    return quad;
}

std::array<RenderVertex, 4> OnlyMixedCells() {
    auto quad = Quad({0, 0}, {300, 0}, {0, 400});
    for (RenderVertex& v : quad) v.uv = {0.25f + v.uv.x * 0.125f, v.uv.y};  // column 2
    return quad;
}

KeptCase Triangles() {
    Draw draw;
    draw.Add(Quad({0, 0}, {300, 0}, {0, 400}));
    draw.indices = {0, 1, 2, 2, 3, 0};
    return {"TrianglesOfAnotherOrder", draw.vertices, draw.indices};
}

INSTANTIATE_TEST_SUITE_P(
    Draws, KeptWhole,
    ::testing::Values(Kept("TooSmall", Quad({0, 0}, {60, 0}, {0, 60})), Kept("Projected", Projected()),
                      Kept("ShadedCorners", Shaded()), Kept("ShowsOnlyMixedCells", OnlyMixedCells()),
                      Kept("Multiplied", Quad({0, 0}, {300, 0}, {0, 400}), BlendMode::Multiply),
                      Kept("AlreadyOpaque", Quad({0, 0}, {300, 0}, {0, 400}), BlendMode::Opaque), Triangles(),
                      KeptCase{"Nothing", {}, {}}),
    [](const ::testing::TestParamInfo<KeptCase>& info) { return info.param.name; });

} // namespace
