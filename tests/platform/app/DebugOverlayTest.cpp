/*
 * Draws a scene through a backend that records geometry, and checks what the debug overlay adds
 * for its switches: outlines around colliders, and panels of pool fill and timings. The fixture
 * sets a screen and camera of known size, so world points can be turned into expected pixels. A
 * test sets up colliders or pools, turns a switch on, then either draws and inspects the recorded
 * calls or refreshes the panels and reads their cells as text. With the switches off nothing may
 * appear, which is why some tests look once before turning one on.
 */
#include <gtest/gtest.h>

#include <vector>

#include "foundation/ObjectsPool.hpp"
#include "platform/app/DebugOverlay.hpp"
#include "platform/physics/Collider2D.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/NullRenderBackend.hpp"
#include "platform/render/SceneRenderer.hpp"
#include "scenes/PoolFillPanel.hpp"
#include "support/SceneFixture.hpp"

namespace {

// Keeps every draw call's geometry.
class RecordingBackend : public NullRenderBackend {
public:
    struct Call {
        TextureId texture;
        std::vector<RenderVertex> vertices;
        std::vector<int> indices;
    };
    using NullRenderBackend::NullRenderBackend;
    // The spans only view the caller's data, so the vertices and indices are copied to be readable
    // after the draw. The call is then passed on, so the null backend still does its own part.
    void DrawGeometry(TextureId texture, std::span<const RenderVertex> vertices, std::span<const int> indices,
                      BlendMode blend) override {
        calls.push_back({texture, {vertices.begin(), vertices.end()}, {indices.begin(), indices.end()}});
        NullRenderBackend::DrawGeometry(texture, vertices, indices, blend);
    }
    std::vector<Call> calls;
};

// A screen of 1080 x 1920 and a camera 10 units high: 192 pixels a unit.
class DebugOverlayTest : public SceneFixture {
protected:
    static constexpr float PixelsPerUnit = 192.0f;

    void SetUp() override {
        SceneFixture::SetUp();
        // 5 is half the height of the view, which gives the 10 units and 1920 / 10 = 192 pixels a
        // unit used by ToScreen.
        camera = &Camera::CreateMain(*scene, 5.0f);
        overlay = &scene->Service<DebugOverlay>();
    }
    void TearDown() override {
        // Panel sources are held by the class and not by this scene's overlay, so one left behind
        // would reach into later tests. It runs after every test, also those that registered no
        // source.
        DebugOverlay::RemovePanelSource("pools");
        SceneFixture::TearDown();
    }
    void Draw() {
        // Drops the calls of earlier draws, so the counts in a test are those of one frame.
        backend.calls.clear();
        renderer.Render(*scene, backend);
    }
    // The expected projection, worked out apart from the renderer: the offset from the camera in
    // pixels, added to the middle of the screen. With the camera at (3, -1.5), the corner (0, 1.5)
    // lands at 540 - 576 = -36 and 960 + 576 = 1536, so an outline may run off the screen.
    glm::vec2 ToScreen(glm::vec2 world) const {
        const glm::vec2 centre(camera->GetTransform().Position());
        return glm::vec2(540.0f, 960.0f) + (world - centre) * PixelsPerUnit;
    }

    Camera* camera = nullptr;
    DebugOverlay* overlay = nullptr;
    RecordingBackend backend{glm::ivec2(1080, 1920)};
    SceneRenderer renderer;
};

struct OutlineCase {
    const char* name;
    glm::vec2 cameraAt;
    bool trigger;
    // gtest finds this by argument lookup and prints the case's name in place of its raw bytes.
    friend void PrintTo(const OutlineCase& c, std::ostream* os) { *os << c.name; }
};

class BoxOutline : public DebugOverlayTest, public ::testing::WithParamInterface<OutlineCase> {};

// A 2 x 1 box at (1, 2): world x 0..2, y 1.5..2.5.
TEST_P(BoxOutline, IsFourThinQuadsAlongItsEdgesInOneFlatCall) {
    camera->GetTransform().SetLocalPosition(glm::vec3(GetParam().cameraAt, -10.0f));
    GameObject* box = Create("box");
    box->GetTransform().SetLocalPosition({1.0f, 2.0f, 0.0f});
    auto* collider = box->AddComponent<Collider2D>();
    collider->SetBox({2.0f, 1.0f});
    collider->SetTrigger(GetParam().trigger);

    Draw();
    EXPECT_TRUE(backend.calls.empty()) << "nothing is drawn while the switch is off";

    overlay->Switches().Set(DebugSwitch::Colliders, true);
    Draw();
    ASSERT_EQ(backend.calls.size(), 1u);
    const RecordingBackend::Call& call = backend.calls[0];
    EXPECT_EQ(call.texture, NoTexture);
    // Four quads of 4 vertices, each drawn as two triangles of 3 indices: 16 and 24.
    ASSERT_EQ(call.vertices.size(), 16u);
    ASSERT_EQ(call.indices.size(), 24u);

    const Color expectedColor =
        GetParam().trigger ? ColliderOutlineDrawer::TriggerColor : ColliderOutlineDrawer::SolidColor;
    const float width = ColliderOutlineDrawer::LineWidth(1920.0f);
    const glm::vec2 corners[4] = {ToScreen({0.0f, 1.5f}), ToScreen({2.0f, 1.5f}), ToScreen({2.0f, 2.5f}),
                                  ToScreen({0.0f, 2.5f})};
    bool edgeSeen[4] = {};
    for (std::size_t q = 0; q < 4; ++q) {
        const RenderVertex* v = &call.vertices[4 * q];
        for (int i = 0; i < 4; ++i) EXPECT_EQ(v[i].color, expectedColor);
        // Vertices 0 and 3 are the two sides of the quad's starting end, 1 and 2 those of its far
        // end, so the distance from 0 to 3 is the thickness of the line.
        EXPECT_NEAR(glm::distance(v[0].position, v[3].position), width, 1e-3f) << "quad " << q << " is the line width";
        // The quad's middle line, less the half width each end reaches past its point.
        const glm::vec2 m0 = 0.5f * (v[0].position + v[3].position), m1 = 0.5f * (v[1].position + v[2].position);
        // Quads reach half a width beyond the corners, so that neighbours overlap and leave no
        // notch. Moving both ends in by that much gives back the points the edge was drawn
        // between.
        const glm::vec2 d = glm::normalize(m1 - m0) * (0.5f * width);
        const glm::vec2 a = m0 + d, b = m1 - d;
        // The quads may come in any order, but each must run from corner e to the next one, with
        // the last edge closing at corner 0. One quad can match only one edge, so four edges seen
        // means each was drawn once.
        for (int e = 0; e < 4; ++e) {
            if (glm::distance(a, corners[e]) < 1e-2f && glm::distance(b, corners[(e + 1) % 4]) < 1e-2f) {
                edgeSeen[e] = true;
            }
        }
    }
    for (int e = 0; e < 4; ++e) EXPECT_TRUE(edgeSeen[e]) << "edge " << e << " from corner " << e;
}

INSTANTIATE_TEST_SUITE_P(Cases, BoxOutline,
                         ::testing::Values(OutlineCase{"SolidCameraAtOrigin", {0.0f, 0.0f}, false},
                                           OutlineCase{"TriggerCameraMoved", {3.0f, -1.5f}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DebugOverlayTest, CollidersThatLeaveAreNoLongerOutlined) {
    overlay->Switches().Set(DebugSwitch::Colliders, true);
    GameObject* a = Create("a");
    a->AddComponent<Collider2D>();
    GameObject* b = Create("b");
    b->AddComponent<Collider2D>()->SetCircle(0.5f);
    Draw();
    ASSERT_EQ(backend.calls.size(), 1u);
    // A circle is drawn as straight segments, one quad each, in the same call as the box's 4
    // quads.
    EXPECT_EQ(backend.calls[0].vertices.size(), 4u * (4 + ColliderOutlineDrawer::CircleSegments))
        << "a box and a circle";
    b->SetActive(false);
    Draw();
    ASSERT_EQ(backend.calls.size(), 1u);
    EXPECT_EQ(backend.calls[0].vertices.size(), 16u);
}

class PoolPanelTest : public DebugOverlayTest {
protected:
    // The pool list is filled in before EndBuild, so it is there when the build is closed. The
    // caller keeps a plain pointer; the component stays with its object in the scene.
    ObjectsPool* MakePools(const std::string& name, std::vector<PoolInfo> infos) {
        scene->BeginBuild();
        auto* pools = Create(name)->AddComponent<ObjectsPool>();
        pools->poolInfo = std::move(infos);
        scene->EndBuild();
        return pools;
    }
    // Position and rotation do not matter to the counts, so copies are taken at the origin with
    // the identity rotation, whose w comes first.
    GameObject* Take(ObjectsPool* pools, const std::string& name) {
        return pools->GetObjectFromPool(name, glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
    }
    // "title: cell|cell|cell" per row, a "!" after a warning cell, "~" after a header.
    static std::vector<std::string> Lines(const DebugPanel& panel) {
        std::vector<std::string> lines;
        for (int r = 0; r < panel.Rows(); ++r) {
            std::string line = panel.Title() + ":";
            for (int c = 0; c < panel.Columns(); ++c) {
                const DebugPanel::Cell& cell = panel.At(r, c);
                line += (c ? "|" : " ") + cell.text;
                if (cell.style == DebugPanel::CellStyle::Warning) line += "!";
                if (cell.style == DebugPanel::CellStyle::Header) line += "~";
            }
            lines.push_back(line);
        }
        return lines;
    }
    // Reads the left column only, so timings, which stand on the right, would not be listed.
    std::vector<std::string> AllLines() {
        std::vector<std::string> all;
        for (const DebugPanel& panel : overlay->Panels().LeftPanels().Panels()) {
            for (std::string& line : Lines(panel)) all.push_back(std::move(line));
        }
        return all;
    }

    // The pools are given its address, so it is a member of the fixture and lasts through the
    // whole test.
    Prefab thing{"Thing", [](Scene& s) { return s.CreateGameObject("Thing"); }};
};

// Roses make 3 and lend 1, leaving 2 idle. Cards start with 1 and lend 2, so they grow to 2 with
// none idle, which earns the warning mark. Cards are listed ahead of Roses although they were
// given second, and the inactive Spare Pools get no panel.
TEST_F(PoolPanelTest, OnePanelPerActivePoolSetWithMadeAndIdleCopies) {
    RegisterPoolFillPanel();
    ObjectsPool* items = MakePools("Item Pools", {{"Roses", &thing, 3, true}, {"Cards", &thing, 1, false}});
    MakePools("Wall Pools", {{"Walls", &thing, 2, true}});
    MakePools("Spare Pools", {{"Spare", &thing, 1, true}})->GetGameObject().SetActive(false);
    Take(items, "Roses");
    Take(items, "Cards");
    Take(items, "Cards");  // grows to 2, none idle

    // Nothing is drawn in this test, so the panels have to be refreshed by hand, here and again
    // after the switch is turned on.
    overlay->Panels().Refresh();
    EXPECT_TRUE(AllLines().empty()) << "the pools switch is off";

    overlay->Switches().Set(DebugSwitch::Pools, true);
    overlay->Panels().Refresh();
    EXPECT_EQ(AllLines(), (std::vector<std::string>{"Item Pools: pool~|made~|idle~", "Item Pools: Cards|2|0!",
                                                    "Item Pools: Roses|3|2", "Wall Pools: pool~|made~|idle~",
                                                    "Wall Pools: Walls|2|2"}));
}

TEST_F(PoolPanelTest, PanelsAreStackedOnScreenWithTheirTextInside) {
    RegisterPoolFillPanel();
    MakePools("Item Pools", {{"Roses", &thing, 3, true}, {"Cards", &thing, 1, false}});
    MakePools("Wall Pools", {{"Walls", &thing, 2, true}});
    overlay->Switches().Set(DebugSwitch::Pools, true);
    overlay->Switches().Set(DebugSwitch::Timings, true);
    // No refresh is called first: drawing alone has to fill the panels.
    Draw();
    ASSERT_FALSE(backend.calls.empty());
    // First the three backgrounds (two pool panels on the left, the timings on the right).
    const RecordingBackend::Call& backgrounds = backend.calls[0];
    ASSERT_EQ(backgrounds.texture, NoTexture);
    ASSERT_EQ(backgrounds.vertices.size(), 12u);
    std::vector<Rect> boxes;
    for (std::size_t q = 0; q < 3; ++q) {
        // Vertices 0 and 2 are opposite corners of a quad, the lowest and the highest, which is
        // enough to rebuild its rectangle. Y grows upwards, so a panel further down has the
        // smaller values.
        const glm::vec2 lo = backgrounds.vertices[4 * q].position, hi = backgrounds.vertices[4 * q + 2].position;
        boxes.push_back({lo.x, lo.y, hi.x - lo.x, hi.y - lo.y});
        EXPECT_GE(lo.x, 0.0f);
        EXPECT_GE(lo.y, 0.0f);
        EXPECT_LE(hi.x, 1080.0f);
        EXPECT_LE(hi.y, 1920.0f);
    }
    EXPECT_LE(boxes[1].YMax(), boxes[0].YMin()) << "the second pool panel is below the first";
    EXPECT_LT(boxes[0].XMax(), 540.0f) << "pools on the left";
    EXPECT_GT(boxes[2].XMin(), 540.0f) << "timings on the right";

    // Then one textured quad per text: titles and cells (3 + 2 rows, 9 timing rows).
    const std::size_t texts = (1 + 3 * 3) + (1 + 3 * 2) + (1 + 2 * 9);
    // Each panel has one title plus columns times rows, header row included: 10 + 7 + 19 = 36
    // texts, and the call for the backgrounds makes 37.
    ASSERT_EQ(backend.calls.size(), 1 + texts);
    for (std::size_t i = 1; i < backend.calls.size(); ++i) {
        const RecordingBackend::Call& text = backend.calls[i];
        EXPECT_NE(text.texture, NoTexture);
        const glm::vec2 lo = text.vertices[0].position, hi = text.vertices[2].position;
        // The whole text has to fit in a single panel; one that straddles two of them fails.
        const bool inside = std::any_of(boxes.begin(), boxes.end(), [&](const Rect& r) {
            return lo.x >= r.XMin() && lo.y >= r.YMin() && hi.x <= r.XMax() && hi.y <= r.YMax();
        });
        EXPECT_TRUE(inside) << "text " << i << " at " << lo.x << "," << lo.y << " lies on a panel";
    }
}

} // namespace
