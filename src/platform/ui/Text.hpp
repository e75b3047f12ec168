#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Graphic.hpp"
#include "platform/ui/TextAnchor.hpp"

// A text label through the render backend's fonts (SDL_ttf; the font files come from
// the system's font packages). FontSize is in canvas units, like the rectangle; the
// texture is rendered at that size times the canvas scale, so it is crisp on every
// screen, and only when the text, size, style or wrap width change (the backend keeps
// one texture per such key). Scaling the element (a pulse tween) stretches that
// texture instead of rendering new ones. Lines wrap at the rectangle's width when Wrap
// is on (the default), and at '\n'. With ShrinkToFit on, a text too large for its
// rectangle is drawn at the largest size (down to MinFontSize) at which it fits, so a
// long word or a long translation stays inside its box; the size is found again only
// when the text, style, rectangle or scale change. Off, overflowing text is not clipped.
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
    // Bold inside a dark rim, readable over light and dark pictures alike.
    bool Outlined() const { return outlined; }
    void SetOutlined(bool value) { outlined = value; }
    // The font style those two give: rimmed over bold over regular.
    FontStyle Style() const;
    TextAnchor Alignment() const { return alignment; }
    void SetAlignment(TextAnchor value) { alignment = value; }
    bool Wrap() const { return wrap; }
    void SetWrap(bool value) { wrap = value; }
    bool ShrinkToFit() const { return shrinkToFit; }
    void SetShrinkToFit(bool value) { shrinkToFit = value; }
    // Drawn glyph by glyph, each from its own cached texture, when the text fits on one
    // line: for a label whose number changes as it counts (an easing score, a floating
    // score, a multiplier), which then makes no texture as it changes. Off (the default),
    // the text is one texture per text, the cheaper draw for text that rarely changes.
    bool DrawnByGlyph() const { return drawnByGlyph; }
    void SetDrawnByGlyph(bool value) { drawnByGlyph = value; }
    // The characters a label drawn glyph by glyph has made with the scene's pictures,
    // besides its text of the moment (the digits unless set), so a label that first
    // shows in play (a floating score, the multiplier) makes no texture then.
    const std::string& GlyphsAhead() const { return glyphsAhead; }
    void SetGlyphsAhead(std::string value) { glyphsAhead = std::move(value); }
    // Held ahead: a label whose text stays as it is while hidden (a popup's caption) has its
    // texture made with the scene's pictures and held (RenderBackend::HoldText) until the
    // next warm-up finds another text or size, or the label goes, so the popup opening in
    // play makes no texture for it. For labels drawn as one texture.
    bool HeldAhead() const { return heldAhead; }
    void SetHeldAhead(bool value) { heldAhead = value; }
    // The smallest size ShrinkToFit goes down to, in canvas units.
    int MinFontSize() const { return minFontSize; }
    void SetMinFontSize(int value) { minFontSize = value; }

    // The size of the rendered text in canvas units (0, 0 for empty text or before the
    // first draw when no backend is active).
    glm::vec2 RenderedSize() const { return renderedSize; }
    // The font's pixel height at the last draw, after ShrinkToFit (0 before it).
    int DrawnPixelHeight() const { return drawnPixelHeight; }

    bool BuildQuad(RenderBackend& backend, float canvasScale, std::array<RenderVertex, 4>& out,
                   TextureId& texture) override;
    bool BuildQuads(RenderBackend& backend, float canvasScale, std::vector<TexturedQuad>& out) override;
    void PrepareTexts(RenderBackend& backend, float canvasScale) override;
    void OnDestroy() override;

private:
    // What the last fitting was for, and the pixel height it chose.
    struct Fitting {
        std::string text;
        int pixelHeight = 0;
        int wrapWidth = 0;
        FontStyle style = FontStyle::Regular;
        glm::ivec2 box{0};
        int fitted = 0;
    };
    // The texture a held-ahead label holds.
    struct Held {
        std::string text;
        int pixelHeight = 0;
        FontStyle style = FontStyle::Regular;
        int wrapWidth = 0;
        LineAlign lines = LineAlign::Left;
        bool operator==(const Held&) const = default;
    };
    // The font's pixel height and the wrap width of the next draw; false when nothing shows.
    bool DrawnSize(RenderBackend& backend, float canvasScale, int& pixelHeight, int& wrapWidth);
    // The same for the text as it is, however transparent the label is now.
    bool SizeOfText(RenderBackend& backend, float canvasScale, int& pixelHeight, int& wrapWidth);
    // Holds the texture of the text as it is, letting go of the one held before.
    void HoldAhead(RenderBackend& backend, float canvasScale);
    void LetGoHeld(RenderBackend& backend);
    // The text block's bottom-left corner for its size, from the alignment.
    glm::vec2 BlockMin() const;
    // The largest pixel height up to `pixelHeight` at which the text fits `box` pixels.
    int FittedPixelHeight(RenderBackend& backend, int pixelHeight, int minimum, int wrapWidth, glm::ivec2 box);

    std::string text;
    int fontSize = 48;
    bool bold = false;
    bool outlined = false;
    bool wrap = true;
    bool shrinkToFit = false;
    bool drawnByGlyph = false;
    bool heldAhead = false;
    // What is held, when holding.
    std::optional<Held> held;
    std::string glyphsAhead = "0123456789";
    // The glyph layout of the last draw, and what it was for.
    struct Placed {
        std::string text;
        int pixelHeight = 0;
        FontStyle style = FontStyle::Regular;
        glm::ivec2 size{0};
    };
    std::vector<GlyphPlace> glyphs;  // kept: laying out a counting label allocates nothing
    Placed placed;
    int minFontSize = 12;
    Fitting fitting;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    glm::vec2 renderedSize{0.0f};
    int drawnPixelHeight = 0;
};
