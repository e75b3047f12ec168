#pragma once

#include <vector>

#include "platform/core/Letterbox.hpp"
#include "platform/render/RenderBackend.hpp"

// The frame drawn in a letterbox's margins: a dusk-coloured gradient, darkening towards
// the bottom like the tunnel, a soft shadow where the play area meets the margin and a
// thin rose line along its edge, so the play area reads as a picture in a frame rather
// than a window with bars. Flat-coloured triangles in output pixels (bottom-left origin).
class LetterboxMargins {
public:
    static constexpr float ShadowWidth = 18.0f;
    static constexpr float LineWidth = 2.0f;

    // Rebuilds the triangles for a letterbox (none when it has no margins).
    void Build(const Letterbox& box);
    const std::vector<RenderVertex>& Vertices() const { return vertices; }
    const std::vector<int>& Indices() const { return indices; }

private:
    // A rectangle with a colour at each corner: bottom-left, bottom-right, top-right, top-left.
    void AddQuad(const Rect& r, Color bl, Color br, Color tr, Color tl);
    void AddMargin(const Rect& margin, float outputHeight);
    void AddEdge(const Rect& area, bool sideBySide);

    std::vector<RenderVertex> vertices;
    std::vector<int> indices;
};
