// The frame around a letterboxed play area: the opaque margins cover exactly what the
// play area leaves of the window, and nothing of the frame is drawn over the play area.
#include <string>

#include <gtest/gtest.h>

#include "platform/render/LetterboxMargins.hpp"

namespace {

struct MarginCase {
    const char* name;
    glm::ivec2 output;
    float aspect;
};

class LetterboxMarginsTest : public ::testing::TestWithParam<MarginCase> {};

// The area of the triangles listed by `indices`.
float AreaOf(const LetterboxMargins& m, const std::vector<int>& indices) {
    float area = 0.0f;
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const glm::vec2 a = m.Vertices()[static_cast<std::size_t>(indices[i])].position;
        const glm::vec2 b = m.Vertices()[static_cast<std::size_t>(indices[i + 1])].position;
        const glm::vec2 c = m.Vertices()[static_cast<std::size_t>(indices[i + 2])].position;
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

TEST_P(LetterboxMarginsTest, MarginsCoverWhatThePlayAreaLeavesAndNoMore) {
    const Letterbox box(GetParam().output, GetParam().aspect);
    LetterboxMargins margins;
    margins.Build(box);
    const Rect play = box.Area();
    const float leftOver = static_cast<float>(GetParam().output.x * GetParam().output.y) - play.width * play.height;
    EXPECT_NEAR(AreaOf(margins, margins.OpaqueIndices()), leftOver, 0.5f);
    EXPECT_EQ(margins.Empty(), leftOver == 0.0f);
    for (const RenderVertex& v : margins.Vertices()) {
        // Every corner lies in the margin or on the play area's edge, never inside it.
        const bool inside = v.position.x > play.XMin() && v.position.x < play.XMax() && v.position.y > play.YMin() &&
                            v.position.y < play.YMax();
        EXPECT_FALSE(inside) << v.position.x << ", " << v.position.y;
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, LetterboxMarginsTest,
                         ::testing::Values(MarginCase{"Landscape", {1280, 720}, 0.75f},
                                           MarginCase{"TallerThanThePlayShape", {540, 2000}, 0.5625f},
                                           MarginCase{"ExactShapeHasNone", {540, 960}, 0.5625f}),
                         [](const ::testing::TestParamInfo<MarginCase>& info) { return std::string(info.param.name); });

} // namespace
