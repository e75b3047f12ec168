#pragma once

// The drawing interface of the engine. Everything that puts pixels on the screen (the
// world's sprite renderers, post-processing, the UI canvas) draws through it, so the
// same code runs on SDL's renderer (SdlRenderBackend) and headless (NullRenderBackend,
// which draws nothing but reports exact sizes).
//
// Coordinates: pixels of the current target (the screen or a render target), origin at
// the BOTTOM-LEFT, y UP, exactly like Screen and Camera::WorldToScreenPoint. The SDL
// backend flips to SDL's top-left convention internally. Texture coordinates (uv) run
// 0..1 with (0, 0) the TOP-LEFT of the image, as in SDL_RenderGeometry.
//
// Textures are small integer ids owned by the backend. They stay valid when the device
// is lost (SDL_RENDER_TARGETS_RESET / SDL_RENDER_DEVICE_RESET): the backend re-creates
// them from their source (sprite, text, target size) on the next use. Render-target
// contents are lost on a reset and must be redrawn (the world is redrawn every frame).
//
// How drawing is organised in a frame (see SceneRenderer):
//   1. the camera's background is cleared and the world's SpriteRenderers (listed by the
//      scene's RenderWorld service) draw, sorted by sorting layer, then order, then
//      creation; into a render target when post-processing is on;
//   2. post-processing composes the world onto the screen;
//   3. every ScreenDrawer registered with RenderWorld (the UI canvas, overlays) draws in
//      screen pixels, by ScreenDrawOrder, then registration;
//   4. screenshots are taken, then Present.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/AppContext.hpp"
#include "platform/core/Rect.hpp"
#include "platform/render/Color.hpp"
#include "platform/render/TextureBudget.hpp"

class Sprite;
union SDL_Event;

using TextureId = std::uint32_t;
inline constexpr TextureId NoTexture = 0;

// Alpha: source-over with straight alpha (the default for sprites and UI).
// Additive: adds the colour (glows, flashes). Multiply: darkens by the colour.
// Opaque: replaces the target's pixels (full-screen copies; cheapest on fill rate).
// Subtract: target minus colour (contrast grading; not on SDL's software renderer).
enum class BlendMode { Alpha, Additive, Multiply, Opaque, Subtract };

// BoldOutlined: bold white glyphs inside a dark rim that a tint leaves dark, for text
// drawn straight over busy pictures, light or dark. OutlineRim: that rim alone, at the
// same size, so a text drawn glyph by glyph lays every rim under every fill as a whole
// BoldOutlined text does.
enum class FontStyle { Regular, Bold, BoldOutlined, OutlineRim };

// One character of a one-line text drawn glyph by glyph: its bytes in the text, the style
// of its own TextTexture, and where that texture's top-left corner goes, in pixels from
// the top-left of the whole text's texture (y down).
struct GlyphPlace {
    std::uint32_t offset = 0;
    std::uint32_t length = 0;
    FontStyle style = FontStyle::Regular;
    glm::ivec2 at{0};
};

// Where the lines of a wrapped (or multi-line) text sit within the text's block.
enum class LineAlign { Left, Center, Right };

// One vertex of DrawGeometry: target pixels (bottom-left origin, y up), a colour that
// multiplies the texture (opacity in a), and a texture coordinate.
struct RenderVertex {
    glm::vec2 position{0.0f};
    Color color{};
    glm::vec2 uv{0.0f};
};

// Key of a cached sprite texture: the sprite and its bucketed pixel size.
struct SpriteTextureKey {
    const Sprite* sprite = nullptr;
    glm::ivec2 size{0};
    bool operator==(const SpriteTextureKey&) const = default;
};
struct SpriteTextureKeyHash {
    std::size_t operator()(const SpriteTextureKey& k) const {
        const auto p = reinterpret_cast<std::uintptr_t>(k.sprite);
        return std::hash<std::uintptr_t>{}(p) ^ (static_cast<std::size_t>(k.size.x) * 73856093u) ^
               (static_cast<std::size_t>(k.size.y) * 19349663u);
    }
};

// A sprite to be rasterised ahead of drawing, for being shown at about `shownPixels`
// (bucketed as SpriteTexture buckets it).
struct SpriteRasterRequest {
    const Sprite* sprite = nullptr;
    glm::ivec2 shownPixels{0};
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    // The backend that draws the running app's frames, or nullptr before the app made
    // one (components that need text sizes outside drawing ask it).
    static RenderBackend* Active() { return ActiveSlot().backend; }
    static void SetActive(RenderBackend* backend) { ActiveSlot().backend = backend; }

    // The screen's size in pixels (the drawable size on high-DPI displays).
    virtual glm::ivec2 OutputSize() const = 0;

    // A texture of the sprite rasterised for being shown at about `shownPixels`. Sizes are
    // bucketed (steps of about 19 %, at most 2048 pixels a side), so a sprite scaled by a
    // tween is rasterised a few times, not every frame; each (sprite, bucket) once.
    virtual TextureId SpriteTexture(const Sprite& sprite, glm::ivec2 shownPixels) = 0;

    // Makes the textures of the requests that are not made yet, now, as SpriteTexture
    // would on their first draw (the SDL backend rasterises them on worker threads and
    // uploads them here). Returns how many it rasterised.
    virtual int RasteriseAhead(std::span<const SpriteRasterRequest> requests) = 0;
    // Pictures shown only now and then (a popup reached from another, the video ad's) stay
    // out of the warm-up and are held instead while something that can show them soon is
    // on screen. The first hold of a texture has it rasterised on a worker thread (the SDL
    // backend reads it from its raster cache when it can) and uploaded once done, frames
    // later, so it is ready before it is first drawn; one drawn sooner waits for its
    // worker rather than being rasterised on the drawing thread. A texture made by holds
    // is let go at the next Present when no hold is left by then (so one screen can hand
    // its holds to the next in a frame); one that a warm-up asked for too is kept as
    // usual. Holds and releases must pair, request for request.
    virtual void HoldAhead(std::span<const SpriteRasterRequest> requests) = 0;
    virtual void ReleaseAhead(std::span<const SpriteRasterRequest> requests) = 0;
    // Sprite textures rasterised so far, ahead or on first draw: a figure that grows
    // during play means a picture was rasterised in the middle of it.
    virtual std::uint64_t SpriteRasters() const = 0;
    // Text textures made so far: one that grows during play means a label's text changed
    // into one not drawn before.
    virtual std::uint64_t TextsMade() const = 0;

    // White text (tint it through the vertex colours) in a font `pixelHeight` pixels tall,
    // wrapped at `wrapWidth` pixels when it is > 0 (lines split at '\n' too). Cached by its
    // arguments; a text not asked for during 30 presented frames is released, so ask for
    // it every frame it is drawn. Lines shorter than the block are placed by `lines`.
    // Empty text gives NoTexture.
    virtual TextureId TextTexture(std::string_view utf8, int pixelHeight, FontStyle style = FontStyle::Regular,
                                  int wrapWidth = 0, LineAlign lines = LineAlign::Left) = 0;
    // Keeps a text's texture (made now when it is not) through the frames it is not asked
    // for, until ReleaseText with the same arguments, as often as it was held: a popup's
    // captions, made as the level is prepared, are there when it opens in play. Released
    // by its last hold, a text lives on as one just drawn. This default makes it only
    // (a backend that never lets texts go).
    virtual void HoldText(std::string_view utf8, int pixelHeight, FontStyle style, int wrapWidth, LineAlign lines) {
        TextTexture(utf8, pixelHeight, style, wrapWidth, lines);
    }
    virtual void ReleaseText(std::string_view /*utf8*/, int /*pixelHeight*/, FontStyle /*style*/,
                             int /*wrapWidth*/, LineAlign /*lines*/) {}
    // The size TextTexture would have, without making a texture.
    virtual glm::ivec2 MeasureText(std::string_view utf8, int pixelHeight, FontStyle style = FontStyle::Regular,
                                   int wrapWidth = 0) = 0;
    // Lays out a one-line text as one TextTexture per character, in drawing order (an
    // outlined text: every rim, then every fill), so a label whose number counts draws
    // from a few cached glyph textures and makes none as it changes. Returns the size the
    // whole text's TextTexture would have; characters that draw nothing (spaces) get no place.
    // With `keptBytes`, `out` holds the places of an earlier text in this size and style
    // whose first keptBytes bytes this one repeats: the places of the glyphs among them
    // stay (a line's start does not depend on what follows), and only the rest is
    // measured, as a counting number changes its last digits.
    virtual glm::ivec2 PlaceGlyphs(std::string_view utf8, int pixelHeight, FontStyle style,
                                   std::vector<GlyphPlace>& out, std::size_t keptBytes = 0) = 0;
    // One glyph's picture: a texture, the part of it the glyph is (texture coordinates of
    // its top-left and bottom-right corners) and its size in pixels, as its own
    // TextTexture would be. The SDL backend keeps glyphs on shared pages, so a label drawn
    // glyph by glyph is one draw call; this default gives each its own text texture.
    // Made on first use; false when the glyph cannot be drawn.
    struct GlyphImage {
        TextureId texture = NoTexture;
        glm::ivec2 size{0};
        glm::vec2 uvMin{0.0f};
        glm::vec2 uvMax{1.0f};
    };
    virtual bool Glyph(std::string_view glyph, int pixelHeight, FontStyle style, GlyphImage& out);

    // Whether the installed fonts have every character of the text.
    virtual bool HasGlyphs(std::string_view /*utf8*/) { return true; }

    // Pixel size of a texture (0, 0 for NoTexture or an unknown id).
    virtual glm::ivec2 TextureSize(TextureId texture) const = 0;

    // Triangles, three indices each, mirroring SDL_RenderGeometry. texture may be
    // NoTexture for flat-coloured shapes. Vertices outside the target are clipped.
    virtual void DrawGeometry(TextureId texture, std::span<const RenderVertex> vertices,
                              std::span<const int> indices, BlendMode blend = BlendMode::Alpha) = 0;

    // Limits drawing to a rectangle of the current target (pixels, bottom-left origin);
    // nullopt draws everywhere. Reset when the target changes.
    virtual void SetClipRect(const std::optional<Rect>& rect) = 0;

    // A texture that can be drawn into (post-processing). Released with ReleaseTexture.
    virtual TextureId CreateRenderTarget(glm::ivec2 size) = 0;
    // Draws into `target` from now on; NoTexture draws to the screen.
    virtual void SetRenderTarget(TextureId target) = 0;
    virtual void ReleaseTexture(TextureId texture) = 0;

    // Fills the current target (or its clip rect) with a colour.
    virtual void Clear(Color color) = 0;
    // Shows the frame drawn on the screen target.
    virtual void Present() = 0;
    // Writes what has been drawn on the screen target so far (call before Present) to a
    // PNG file; false (with an error logged) when that fails or nothing can be read.
    virtual bool SaveScreenshot(const std::string& path) = 0;
    // Reads what has been drawn on the screen target so far (call before Present), the
    // whole window, into `rgba` as opaque 8-bit RGBA rows from the top, and its size into
    // `size`; false when the backend keeps no pixels (the null one) or reading fails.
    virtual bool ReadScreen(std::vector<std::uint8_t>& /*rgba*/, glm::ivec2& /*size*/) { return false; }

    // Window and device events: size changes, SDL_RENDER_TARGETS_RESET and
    // SDL_RENDER_DEVICE_RESET. The application hands every SDL event here.
    virtual void HandleEvent(const SDL_Event& /*event*/) {}
    // Goes up whenever render-target contents were lost (device or targets reset), so
    // effects that keep a previous frame (motion blur) know to start again.
    virtual std::uint64_t ContentGeneration() const { return 0; }
    // The bytes of pixels the backend holds (TextureBudget); none for a backend that
    // holds no pixels.
    virtual std::optional<TextureBudget::Figures> TextureFigures() const { return std::nullopt; }

    // Texture size bucket used by SpriteTexture: the smallest step of the series
    // 16 * 2^(k/4) that is >= the larger side, capped at 2048; the other side follows the
    // aspect ratio. Public so that tests and the null backend agree with the SDL one.
    static glm::ivec2 SpriteBucket(glm::vec2 svgSize, glm::ivec2 shownPixels);

private:
    struct ActiveBackend {
        RenderBackend* backend = nullptr;
    };
    static ActiveBackend& ActiveSlot() { return AppContext::Current().Get<ActiveBackend>(); }
};
