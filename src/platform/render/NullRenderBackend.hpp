#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/render/GlyphAtlas.hpp"
#include "platform/render/RenderBackend.hpp"
#include "platform/render/SpriteTextureCache.hpp"
#include "platform/render/TextCache.hpp"

// Draws nothing, keeps every size exact: sprite textures have their bucket sizes, text
// is measured with the real fonts (SDL_ttf needs no window), render targets their asked
// sizes. For tests and headless runs without screenshots. Counts draws for tests.
class NullRenderBackend : public RenderBackend {
public:
    explicit NullRenderBackend(glm::ivec2 outputSize = {1080, 1920});
    ~NullRenderBackend() override;

    void SetOutputSize(glm::ivec2 size) { outputSize = size; }
    glm::ivec2 OutputSize() const override { return outputSize; }

    TextureId SpriteTexture(const Sprite& sprite, glm::ivec2 shownPixels) override;
    // Nothing is rasterised; a sprite texture counts as rasterised on its first draw or
    // when requested ahead, as the SDL backend's would be.
    int RasteriseAhead(std::span<const SpriteRasterRequest> requests) override;
    // A held texture counts as made, though not as rasterised (the SDL backend's worker
    // does that); let go at the Present after its last release, it is rasterised again
    // on its next draw.
    void HoldAhead(std::span<const SpriteRasterRequest> requests) override;
    void ReleaseAhead(std::span<const SpriteRasterRequest> requests) override;
    std::uint64_t SpriteRasters() const override { return rasters; }
    std::uint64_t TextsMade() const override { return textsMade; }
    TextureId TextTexture(std::string_view utf8, int pixelHeight, FontStyle style = FontStyle::Regular,
                          int wrapWidth = 0, LineAlign lines = LineAlign::Left) override;
    glm::ivec2 MeasureText(std::string_view utf8, int pixelHeight, FontStyle style = FontStyle::Regular,
                           int wrapWidth = 0) override;
    glm::ivec2 PlaceGlyphs(std::string_view utf8, int pixelHeight, FontStyle style, std::vector<GlyphPlace>& out,
                           std::size_t keptBytes = 0) override;
    // On pages laid out as the SDL backend's, so drawing batches alike.
    bool Glyph(std::string_view glyph, int pixelHeight, FontStyle style, GlyphImage& out) override;
    bool HasGlyphs(std::string_view utf8) override;
    glm::ivec2 TextureSize(TextureId texture) const override;
    // Same defaults as RenderBackend's, so calls through this type read the same.
    void DrawGeometry(TextureId texture, std::span<const RenderVertex> vertices, std::span<const int> indices,
                      BlendMode blend = BlendMode::Alpha) override;
    void SetClipRect(const std::optional<Rect>& rect) override { clip = rect; }
    TextureId CreateRenderTarget(glm::ivec2 size) override;
    void SetRenderTarget(TextureId target) override { currentTarget = target; }
    void ReleaseTexture(TextureId texture) override { sizes.erase(texture); }
    void Clear(Color) override {}
    void Present() override;
    bool SaveScreenshot(const std::string& path) override;

    // What tests look at.
    int DrawCalls() const { return drawCalls; }
    int Triangles() const { return triangles; }
    int Presented() const { return presented; }
    TextureId CurrentTarget() const { return currentTarget; }
    const std::optional<Rect>& ClipRect() const { return clip; }
    // Textures made and not released: sprites, texts and render targets.
    std::size_t TexturesHeld() const { return sizes.size(); }
    void ResetCounters() { drawCalls = triangles = 0; }

private:
    TextureId Make(glm::ivec2 size);
    // Counts a sprite texture's first use; false when it had been used already.
    bool Realise(TextureId texture);

    glm::ivec2 outputSize;
    std::unordered_map<TextureId, glm::ivec2> sizes;
    SpriteTextureCache spriteCache;
    // Sprite textures not used yet.
    std::unordered_set<TextureId> unrealised;
    // Holds by texture, and the textures that holds made (no warm-up asked for them).
    std::unordered_map<TextureId, int> holds;
    std::unordered_set<TextureId> madeByHolds;
    std::vector<TextureId> lettingGo;
    std::uint64_t rasters = 0;
    std::uint64_t textsMade = 0;
    GlyphAtlas glyphAtlas;
    std::vector<TextureId> glyphPages;
    TextCache textCache;
    TextureId nextId = 1;
    TextureId currentTarget = NoTexture;
    std::optional<Rect> clip;
    int drawCalls = 0;
    int triangles = 0;
    int presented = 0;
};
