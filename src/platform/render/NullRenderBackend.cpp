/*
 * Stands in for a renderer by keeping the books without drawing: a texture is an id with a size,
 * and counters record draws, triangles, rasters and texts. A sprite's texture starts in
 * `unrealised` and leaves it when it is drawn, warmed up or held. Holds are counted per texture,
 * and a picture made only by holds is given up at the Present after the last release. Text is
 * measured with the real fonts, so layouts get real sizes.
 */
#include "platform/render/NullRenderBackend.hpp"

#include "platform/core/Log.hpp"
#include "platform/render/FontLibrary.hpp"
#include "platform/render/Sprite.hpp"

namespace {
// One library for all these backends, made at the first question about text.
FontLibrary& Fonts() {
    static FontLibrary fonts;
    return fonts;
}
} // namespace

NullRenderBackend::NullRenderBackend(glm::ivec2 outputSize) : outputSize(outputSize) {}

NullRenderBackend::~NullRenderBackend() {
    // Steps down only if it is still the active one, so a backend made active later stays in
    // place.
    if (Active() == this) SetActive(nullptr);
}

TextureId NullRenderBackend::Make(glm::ivec2 size) {
    const TextureId id = nextId++;
    sizes[id] = size;
    return id;
}

TextureId NullRenderBackend::SpriteTexture(const Sprite& sprite, glm::ivec2 shownPixels) {
    const SpriteTextureKey key{&sprite, SpriteBucket(sprite.SvgSize(), shownPixels)};
    if (const TextureId cached = spriteCache.Find(key)) return cached;
    // Only a texture whose picture is already made may stand in; one still waiting in `unrealised`
    // is passed over.
    const TextureId standIn = spriteCache.FindStandIn(key, [this](TextureId id) { return !unrealised.contains(id); });
    if (standIn != NoTexture) {
        spriteCache.Alias(key, standIn);
        return standIn;
    }
    const TextureId id = Make(key.size);
    spriteCache.Insert(key, id);
    unrealised.insert(id);
    return id;
}

bool NullRenderBackend::Realise(TextureId texture) {
    // Nothing to erase means the picture is already made or the texture is no sprite's, so it is
    // not counted again.
    if (unrealised.erase(texture) == 0) return false;
    ++rasters;
    return true;
}

int NullRenderBackend::RasteriseAhead(std::span<const SpriteRasterRequest> requests) {
    // All asked for first, then made, as the SDL backend's workers do: a texture made by
    // this warm-up does not stand in for another size it asks for.
    std::vector<TextureId> ids;
    for (const SpriteRasterRequest& r : requests) {
        if (r.sprite) ids.push_back(SpriteTexture(*r.sprite, r.shownPixels));
    }
    int made = 0;
    for (const TextureId id : ids) {
        // The warm-up takes over a picture that a hold made, so a later release no longer gives it
        // up.
        madeByHolds.erase(id);
        if (Realise(id)) ++made;
    }
    return made;
}

void NullRenderBackend::HoldAhead(std::span<const SpriteRasterRequest> requests) {
    for (const SpriteRasterRequest& r : requests) {
        if (!r.sprite) continue;
        const TextureId id = SpriteTexture(*r.sprite, r.shownPixels);
        ++holds[id];
        // Only a picture this hold had to make is marked; one made earlier by a draw or a warm-up
        // outlasts the release. Unlike Realise, this leaves `rasters` alone.
        if (unrealised.erase(id) > 0) madeByHolds.insert(id);
    }
}

void NullRenderBackend::ReleaseAhead(std::span<const SpriteRasterRequest> requests) {
    for (const SpriteRasterRequest& r : requests) {
        if (!r.sprite) continue;
        const TextureId id = SpriteTexture(*r.sprite, r.shownPixels);
        const auto it = holds.find(id);
        // A texture held twice goes from 2 to 1 on the first release and stays; the second brings
        // it to 0 and queues it for Present.
        if (it == holds.end() || --it->second > 0) continue;
        holds.erase(it);
        lettingGo.push_back(id);
    }
}

void NullRenderBackend::Present() {
    ++presented;
    for (const TextureId id : lettingGo) {
        // A texture held again since its release is kept. Erasing the mark also means an id queued
        // twice is handled once.
        if (!holds.contains(id) && madeByHolds.erase(id) > 0) unrealised.insert(id);
    }
    lettingGo.clear();
}

TextureId NullRenderBackend::TextTexture(std::string_view utf8, int pixelHeight, FontStyle style, int wrapWidth,
                                          LineAlign lines) {
    if (utf8.empty()) return NoTexture;
    if (const TextureId cached = textCache.Find(utf8, pixelHeight, style, wrapWidth, lines)) return cached;
    const TextureId id = Make(MeasureText(utf8, pixelHeight, style, wrapWidth));
    // Insert gets only the id, so it relies on the Find above having noted the text and its
    // settings.
    textCache.Insert(id);
    ++textsMade;
    return id;
}

bool NullRenderBackend::HasGlyphs(std::string_view utf8) { return Fonts().Covers(utf8); }

glm::ivec2 NullRenderBackend::MeasureText(std::string_view utf8, int pixelHeight, FontStyle style, int wrapWidth) {
    return Fonts().Measure(utf8, pixelHeight, style, wrapWidth);
}

glm::ivec2 NullRenderBackend::PlaceGlyphs(std::string_view utf8, int pixelHeight, FontStyle style,
                                          std::vector<GlyphPlace>& out, std::size_t keptBytes) {
    return Fonts().PlaceGlyphs(utf8, pixelHeight, style, out, keptBytes);
}

bool NullRenderBackend::Glyph(std::string_view glyph, int pixelHeight, FontStyle style, GlyphImage& out) {
    const GlyphAtlas::Cell* cell = glyphAtlas.Find(glyph, pixelHeight, style);
    if (!cell) {
        const std::optional<GlyphAtlas::Cell> placed = glyphAtlas.Place(MeasureText(glyph, pixelHeight, style, 0));
        if (!placed) return false;
        // A page number equal to the count means Place has just begun a page: the first glyph is
        // on page 0 while the list is empty.
        if (static_cast<std::size_t>(placed->page) == glyphPages.size()) {
            glyphPages.push_back(Make(glm::ivec2(GlyphAtlas::PageSide)));
        }
        ++textsMade;
        // Place returned a copy, so the stored cell is looked up again for a pointer to it.
        cell = glyphAtlas.Find(glyph, pixelHeight, style);
    }
    out = GlyphAtlas::ImageOf(*cell, glyphPages[static_cast<std::size_t>(cell->page)]);
    return true;
}

glm::ivec2 NullRenderBackend::TextureSize(TextureId texture) const {
    auto it = sizes.find(texture);
    // An unknown id, NoTexture among them unless it was handed out, has size zero.
    return it == sizes.end() ? glm::ivec2(0) : it->second;
}

void NullRenderBackend::DrawGeometry(TextureId texture, std::span<const RenderVertex>, std::span<const int> indices,
                                     BlendMode) {
    // The first draw makes a sprite's picture, which adds one to `rasters`; later draws add
    // nothing there.
    if (texture != NoTexture) Realise(texture);
    ++drawCalls;
    // Three indices make a triangle, so a quad's six count as two.
    triangles += static_cast<int>(indices.size() / 3);
}

TextureId NullRenderBackend::CreateRenderTarget(glm::ivec2 size) { return Make(size); }

bool NullRenderBackend::SaveScreenshot(const std::string& path) {
    Log::Error("screenshot '" + path + "' cannot be taken: nothing is drawn without a renderer");
    return false;
}
