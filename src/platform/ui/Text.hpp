#pragma once

#include <string>
#include <string_view>

#include "platform/ui/Graphic.hpp"
#include "platform/ui/TextAnchor.hpp"

// A text label through the render backend's fonts (SDL_ttf; the font files come from
// the system's font packages). FontSize is in canvas units, like the rectangle; the
// texture is rendered at that size times the canvas scale, so it is crisp on every
// screen, and only when the text, size, style or wrap width change (the backend keeps
// one texture per such key). Scaling the element (a pulse tween) stretches that
// texture instead of rendering new ones. Lines wrap at the rectangle's width when Wrap
// is on (the default), and at '\n'; text that overflows the rectangle is not clipped.
class Text : public Graphic {
public:
    const std::string& GetText() const { return text; }
    void SetText(std::string value) { text = std::move(value); }
    // The same, reusing the label's own buffer: a label rewritten every frame (a counting
    // score) allocates nothing once its buffer is large enough.
    void AssignText(std::string_view value) { text.assign(value); }
    int FontSize() const { return fontSize; }
    void SetFontSize(int value) { fontSize = value; }
    bool Bold() const { return bold; }
    void SetBold(bool value) { bold = value; }
    TextAnchor Alignment() const { return alignment; }
    void SetAlignment(TextAnchor value) { alignment = value; }
    bool Wrap() const { return wrap; }
    void SetWrap(bool value) { wrap = value; }

    // The size of the rendered text in canvas units (0, 0 for empty text or before the
    // first draw when no backend is active).
    glm::vec2 RenderedSize() const { return renderedSize; }

    bool BuildQuad(RenderBackend& backend, float canvasScale, std::array<RenderVertex, 4>& out,
                   TextureId& texture) override;

private:
    std::string text;
    int fontSize = 48;
    bool bold = false;
    bool wrap = true;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    glm::vec2 renderedSize{0.0f};
};
