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
    // The margins themselves, opaque (drawn without blending, cheapest on fill rate),
    // and the shadow and line along the play area, blended over them.
    const std::vector<int>& OpaqueIndices() const { return opaque; }
    const std::vector<int>& BlendedIndices() const { return blended; }
    bool Empty() const { return opaque.empty(); }

private:
    // A rectangle with a colour at each corner: bottom-left, bottom-right, top-right, top-left.
    void AddQuad(std::vector<int>& into, const Rect& r, Color bl, Color br, Color tr, Color tl);
    void AddMargin(const Rect& margin, float outputHeight);
    void AddEdge(const Rect& area, bool sideBySide);

    std::vector<RenderVertex> vertices;
    std::vector<int> opaque;
    std::vector<int> blended;
};
