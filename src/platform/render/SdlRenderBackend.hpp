#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_render.h>

#include "platform/core/Letterbox.hpp"
#include "platform/render/AheadRasteriser.hpp"
#include "platform/render/FontLibrary.hpp"
#include "platform/render/FramesInFlight.hpp"
#include "platform/render/LetterboxMargins.hpp"
#include "platform/render/AlphaCellSplit.hpp"
#include "platform/render/TextureSampling.hpp"
#include "platform/render/RasterCache.hpp"
#include "platform/render/RenderBackend.hpp"
#include "platform/render/SoftwareTriangles.hpp"
#include "platform/render/SpriteTextureCache.hpp"
#include "platform/render/SvgRasteriser.hpp"
#include "platform/render/GlyphAtlas.hpp"
#include "platform/render/TextCache.hpp"
#include "platform/render/TextureBudget.hpp"

struct WindowOptions {
    int width = 540;
    int height = 960;
    bool fullscreen = false;
    bool vsync = true;
    // A hidden window (headless screenshots under the offscreen driver). A shown one is
    // resizable and opens scaled down (keeping its shape) when the display is smaller.
    bool hidden = false;
    std::string title = "Rosefall";
};

// SDL's renderer, preferring its OpenGL (then OpenGL ES 2) driver and falling back to
// the software one only when neither can be created. The window is high-DPI aware; its
// drawable size goes to Screen::SetOutput, which places the play area in it. The screen
// target is the play area (an SDL viewport): OutputSize() is its size and drawing is
// clipped to it; the margins get their frame (LetterboxMargins) before a screenshot or
// Present, and screenshots show the whole window. F11 and Alt+Enter toggle fullscreen.
// SDL_Init(SDL_INIT_VIDEO) must have been called.
class SdlRenderBackend : public RenderBackend {
public:
    // nullptr (with an error logged) when no window or renderer can be made.
    static std::unique_ptr<SdlRenderBackend> Create(const WindowOptions& options);
    ~SdlRenderBackend() override;

    glm::ivec2 OutputSize() const override { return outputSize; }
    TextureId SpriteTexture(const Sprite& sprite, glm::ivec2 shownPixels) override;
    int RasteriseAhead(std::span<const SpriteRasterRequest> requests) override;
    void HoldAhead(std::span<const SpriteRasterRequest> requests) override;
    void ReleaseAhead(std::span<const SpriteRasterRequest> requests) override;
    std::uint64_t SpriteRasters() const override { return spriteRasters; }
    std::uint64_t TextsMade() const override { return textsMade; }
    TextureId TextTexture(std::string_view utf8, int pixelHeight, FontStyle style = FontStyle::Regular,
                          int wrapWidth = 0, LineAlign lines = LineAlign::Left) override;
    void HoldText(std::string_view utf8, int pixelHeight, FontStyle style, int wrapWidth, LineAlign lines) override;
    void ReleaseText(std::string_view utf8, int pixelHeight, FontStyle style, int wrapWidth, LineAlign lines) override;
    glm::ivec2 MeasureText(std::string_view utf8, int pixelHeight, FontStyle style = FontStyle::Regular,
                           int wrapWidth = 0) override;
    glm::ivec2 PlaceGlyphs(std::string_view utf8, int pixelHeight, FontStyle style, std::vector<GlyphPlace>& out,
                           std::size_t keptBytes = 0) override;
    bool Glyph(std::string_view glyph, int pixelHeight, FontStyle style, GlyphImage& out) override;
    bool HasGlyphs(std::string_view utf8) override;
    glm::ivec2 TextureSize(TextureId texture) const override;
    // Same defaults as RenderBackend's, so calls through this type read the same.
    void DrawGeometry(TextureId texture, std::span<const RenderVertex> vertices, std::span<const int> indices,
                      BlendMode blend = BlendMode::Alpha) override;
    void SetClipRect(const std::optional<Rect>& rect) override;
    TextureId CreateRenderTarget(glm::ivec2 size) override;
    void SetRenderTarget(TextureId target) override;
    void ReleaseTexture(TextureId texture) override;
    void Clear(Color color) override;
    void Present() override;
    bool SaveScreenshot(const std::string& path) override;
    bool ReadScreen(std::vector<std::uint8_t>& rgba, glm::ivec2& size) override;
    void HandleEvent(const SDL_Event& event) override;
    std::uint64_t ContentGeneration() const override { return contentGeneration; }
    std::optional<TextureBudget::Figures> TextureFigures() const override { return budget.Summary(); }

    // Reads rasterised sprites from the folder and keeps new ones there (RasterCache).
    void UseRasterCache(const std::filesystem::path& folder);
    // The texture budget, in whole screens of the play area.
    static constexpr double BudgetScreens = 8.0;

    // Name of the SDL render driver in use ("opengl", "opengles2", "software").
    const std::string& DriverName() const { return driverName; }
    SDL_Window* Window() const { return window; }
    void ToggleFullscreen();
    // F11, or Alt with Enter, going down (not a key repeat).
    static bool IsFullscreenToggle(const SDL_KeyboardEvent& key);

    // Room kept free on the display for the window's title bar and borders.
    static constexpr int DecorationAllowance = 64;
    SDL_Renderer* Renderer() const { return renderer; }
    FramesInFlight::Method FrameWaiting() const { return framesInFlight.InUse(); }

private:
    enum class Source { Sprite, Text, Target, GlyphPage };
    struct TextureEntry {
        Source source = Source::Sprite;
        SDL_Texture* texture = nullptr;
        glm::ivec2 size{0};
        const Sprite* sprite = nullptr;
        std::string text;
        int pixelHeight = 0;
        FontStyle style = FontStyle::Regular;
        int wrapWidth = 0;
        LineAlign lines = LineAlign::Left;
        std::uint64_t lastUsedFrame = 0;
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        // Holds of a sprite texture (HoldAhead), made by them it goes with the last one; or
        // of a text (HoldText), which no sweep lets go while held.
        int holds = 0;
        bool madeByHolds = false;
        // Its raster is with the ahead worker.
        bool ahead = false;
        // A sprite's empty and opaque cells (AlphaCells), when it has any.
        std::optional<AlphaCells> cells;
    };
    SdlRenderBackend(SDL_Window* window, SDL_Renderer* renderer, std::string driverName);
    TextureId NewEntry(TextureEntry entry);
    // A texture of the surface's pixels, sampled so.
    SDL_Texture* CreateSampledTexture(SDL_Surface* surface, TextureSampling sampling);
    TextureId IdOf(const TextureEntry& entry) const { return static_cast<TextureId>(&entry - entries.data()) + 1; }
    // Counts the entry's new SDL texture in the budget.
    void Counted(TextureEntry& entry);
    // Destroys the entry's SDL texture (the entry keeps its source) and stops counting it.
    void DropTexture(TextureEntry& entry);
    // Lets go of the sprite textures the budget picks among those idle that long.
    void ReleaseOverBudget(std::uint64_t idleFrames);
    void LogRasterCacheError();
    // The entry's SDL texture, made (again) from its source when missing.
    SDL_Texture* Realise(TextureEntry& entry);
    // A sprite entry's texture from its rasterised surface (which it frees).
    // Renders a glyph onto the atlas's pages (a new page when needed); its cell, or nullptr.
    const GlyphAtlas::Cell* AddGlyph(std::string_view glyph, int pixelHeight, FontStyle style);
    // Forgets the glyphs, whose pages a lost device took with it.
    void DropGlyphPages();
    SDL_Texture* Upload(TextureEntry& entry, SvgRasteriser::Job& job);
    // Uploads what the ahead worker has finished for textures still held.
    void TakeAheadRasters();
    // Lets go of the textures whose last hold went this frame and that none took again.
    void LetGoUnheld();
    void RefreshOutputSize();
    // Points the screen target's drawing at the play area (or the whole window).
    void UseScreenViewport(bool wholeWindow);
    // Draws the margins' frame once per presented frame.
    void PaintMargins();
    // Reads the whole window from the top, `stripRows` rows at a time, into `strip` as
    // opaque RGBA rows, and hands each strip to `take`, which may refuse it; the window's
    // size goes into `size` first. False when reading fails or a strip is refused.
    bool ReadScreenInStrips(int stripRows, std::vector<std::uint8_t>& strip, glm::ivec2& size,
                            const std::function<bool(std::span<const std::uint8_t>)>& take);
    // Frees the SDL textures of every entry (all, or only render targets); their ids
    // stay valid and are realised again on next use.
    void DropDeviceTextures(bool targetsOnly);
    bool ApplyBlend(TextureEntry* entry, BlendMode blend);
    // One SDL draw of the vertices, the texture realised already (or none).
    void Submit(TextureEntry* entry, SDL_Texture* texture, std::span<const RenderVertex> vertices,
                std::span<const int> indices, BlendMode blend);
    // Texts unused for a while, and sprite textures over the budget.
    void ReleaseIdleTextures();

    SDL_Window* window;
    SDL_Renderer* renderer;
    std::string driverName;
    // SDL's software renderer, whose textured triangles go through SoftwareTriangles.
    bool software;
    FramesInFlight framesInFlight;
    glm::ivec2 outputSize{0};   // the play area's
    Letterbox letterbox;
    LetterboxMargins margins;
    bool marginsPainted = false;
    glm::ivec2 targetSize{0};
    TextureId currentTarget = NoTexture;
    FontLibrary fonts;
    std::vector<TextureEntry> entries;   // index = id - 1; released entries have no source
    std::vector<TextureId> freeIds;
    SpriteTextureCache spriteCache;
    TextCache textCache;
    GlyphAtlas glyphAtlas;
    std::vector<TextureId> glyphPages;  // by the atlas's page number
    std::vector<SDL_Vertex> vertexScratch;
    AlphaCellSplit cellSplit;
    SoftwareTriangles softwareTriangles;
    std::uint64_t frame = 0;
    std::uint64_t contentGeneration = 0;
    std::uint64_t spriteRasters = 0;
    std::uint64_t textsMade = 0;
    TextureBudget budget;
    std::unique_ptr<RasterCache> rasterCache;
    // Declared after the cache its jobs read, so it stops first.
    AheadRasteriser aheadRasteriser;
    std::vector<TextureId> lettingGo;
    bool blendWarned = false;
};
