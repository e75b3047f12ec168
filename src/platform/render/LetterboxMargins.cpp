/*
 * Builds the margins as two index lists over one shared vertex list: opaque gradients, and the
 * shadows and lines to blend over them. Build clears all three lists, decides which sides the
 * margins are on, adds both margins and then the edge. Within the blended list each shadow comes
 * before its line, so the line is drawn on top.
 */
#include "platform/render/LetterboxMargins.hpp"

namespace {

constexpr Color DuskTop{0.16f, 0.09f, 0.20f, 1.0f};
constexpr Color DuskBottom{0.05f, 0.03f, 0.08f, 1.0f};
constexpr Color Shadow{0.0f, 0.0f, 0.0f, 0.55f};
constexpr Color RoseLine{0.86f, 0.55f, 0.66f, 0.85f};

Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

} // namespace

void LetterboxMargins::Build(const Letterbox& box) {
    vertices.clear();
    opaque.clear();
    blended.clear();
    if (!box.HasMargins()) return;
    const Rect area = box.Area();
    const glm::vec2 out(box.Output());
    // A play area narrower than the output has its margins left and right. With an output 1920
    // wide and an area from 240 to 1680, they span 0 to 240 and 1680 to 1920.
    const bool sideBySide = area.width < out.x;
    if (sideBySide) {
        AddMargin({0.0f, 0.0f, area.x, out.y}, out.y);
        AddMargin({area.XMax(), 0.0f, out.x - area.XMax(), out.y}, out.y);
    } else {
        AddMargin({0.0f, 0.0f, out.x, area.y}, out.y);
        AddMargin({0.0f, area.YMax(), out.x, out.y - area.YMax()}, out.y);
    }
    AddEdge(area, sideBySide);
}

void LetterboxMargins::AddQuad(std::vector<int>& into, const Rect& r, Color bl, Color br, Color tr, Color tl) {
    // An empty margin adds no vertices, so the indices of later quads still fit.
    if (r.width <= 0.0f || r.height <= 0.0f) return;
    const int base = static_cast<int>(vertices.size());
    vertices.push_back({{r.XMin(), r.YMin()}, bl, {}});
    vertices.push_back({{r.XMax(), r.YMin()}, br, {}});
    vertices.push_back({{r.XMax(), r.YMax()}, tr, {}});
    vertices.push_back({{r.XMin(), r.YMax()}, tl, {}});
    // Two triangles share the diagonal from bottom-left to top-right; with four vertices already
    // there, they are 4 5 6 and 4 6 7.
    for (int i : {0, 1, 2, 0, 2, 3}) into.push_back(base + i);
}

void LetterboxMargins::AddMargin(const Rect& margin, float outputHeight) {
    // The gradient runs over the whole output's height, so the margins above and below
    // a play area continue one another.
    const Color bottom = Mix(DuskBottom, DuskTop, margin.YMin() / outputHeight);
    // In an output 1000 high, a top margin from 900 to 1000 blends from 0.9 to 1.0 of the way to
    // DuskTop.
    const Color top = Mix(DuskBottom, DuskTop, margin.YMax() / outputHeight);
    AddQuad(opaque, margin, bottom, bottom, top, top);
}

void LetterboxMargins::AddEdge(const Rect& a, bool sideBySide) {
    // The shadow's own colour at zero alpha, so only its opacity changes across the fade.
    const Color none = Shadow.WithAlpha(0.0f);
    if (sideBySide) {
        // Shadows fall outwards from the play area's left and right edges.
        AddQuad(blended, {a.x - ShadowWidth, a.y, ShadowWidth, a.height}, none, Shadow, Shadow, none);
        AddQuad(blended, {a.XMax(), a.y, ShadowWidth, a.height}, Shadow, none, none, Shadow);
        AddQuad(blended, {a.x - LineWidth, a.y, LineWidth, a.height}, RoseLine, RoseLine, RoseLine, RoseLine);
        AddQuad(blended, {a.XMax(), a.y, LineWidth, a.height}, RoseLine, RoseLine, RoseLine, RoseLine);
    } else {
        AddQuad(blended, {a.x, a.YMax(), a.width, ShadowWidth}, Shadow, Shadow, none, none);
        AddQuad(blended, {a.x, a.y - ShadowWidth, a.width, ShadowWidth}, none, none, Shadow, Shadow);
        AddQuad(blended, {a.x, a.YMax(), a.width, LineWidth}, RoseLine, RoseLine, RoseLine, RoseLine);
        AddQuad(blended, {a.x, a.y - LineWidth, a.width, LineWidth}, RoseLine, RoseLine, RoseLine, RoseLine);
    }
}
