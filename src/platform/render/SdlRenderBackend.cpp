/*
 * Draws batches of triangles through an SDL2 renderer and owns the window, the renderer and a
 * table of texture entries. Callers hold ids, an entry's index plus one; the entry keeps the
 * recipe for its texture, so Realise can make it on first draw and again after the budget or a
 * lost device took it. DrawGeometry turns an id into a texture and Submit flips the vertices from
 * y up to SDL's y down, using targetSize, which must match the bound target. Sprites can also be
 * rasterised early, in one batch or on a worker whose results are collected between frames.
 * Present closes a frame and advances the counter that texture ages are measured against.
 */
#include "platform/render/SdlRenderBackend.hpp"

#include <algorithm>
#include <limits>
#include <optional>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "platform/core/DurableFile.hpp"
#include "platform/core/LeakCheckSupport.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Screen.hpp"
#include "platform/render/PngEncoder.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/render/SvgRasteriser.hpp"

namespace {

#ifdef __EMSCRIPTEN__
// Encodes the surface as PNG into memory, so the file can then be written whole or not
// at all (SDL_image's own file writer does not report a failed write or close).
bool EncodePng(SDL_Surface* surface, std::string& png) {
    // A stream over the caller's string: hidden.unknown.data1 carries the pointer the callbacks
    // append to, so png must stay alive until the stream is closed.
    SDL_RWops* out = SDL_AllocRW();
    if (!out) return false;
    out->hidden.unknown.data1 = &png;
    out->size = [](SDL_RWops* rw) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::string*>(rw->hidden.unknown.data1)->size());
    };
    // Output is only appended, so a seek moves nothing and answers with the bytes written so far,
    // which is also the position.
    out->seek = [](SDL_RWops* rw, Sint64, int) -> Sint64 { return rw->size(rw); };
    out->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    // SDL expects the number of objects written, not bytes, so count goes back although size *
    // count bytes were appended.
    out->write = [](SDL_RWops* rw, const void* data, size_t size, size_t count) -> size_t {
        static_cast<std::string*>(rw->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
        return count;
    };
    out->close = [](SDL_RWops* rw) -> int {
        SDL_FreeRW(rw);
        return 0;
    };
    // The last argument hands the stream to SDL_image, which closes it and so frees it through the
    // close callback; the string stays with the caller.
    return IMG_SavePNG_RW(surface, out, 1) == 0;
}
#endif

// Text textures are dropped after this many presented frames unused, looked for every
// TextSweepFrames: a label that changes every frame (the score easing to its value)
// leaves a texture per frame behind it, about a quarter of a megabyte each at 1080 x 1920.
constexpr std::uint64_t TextLifetimeFrames = 30;
// Together with the lifetime this lets an unheld text go 31 to 45 frames after its last use: one
// last asked for at frame 100 survives the sweep at 120 and goes at 135.
constexpr std::uint64_t TextSweepFrames = 15;
// Sprite textures over the budget are looked for once a second.
constexpr std::uint64_t BudgetSweepFrames = 60;
#ifndef __EMSCRIPTEN__
// Screenshots are read this many rows at a time: at 1080 pixels wide a strip, and SDL's
// own copy of it while it turns the rows top down, stays under the size malloc maps on
// its own, so every strip reuses the same blocks of the heap.
constexpr int ScreenshotStripRows = 32;
#endif

Uint8 ToByte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

SDL_BlendMode ToSdl(BlendMode blend) {
    switch (blend) {
    case BlendMode::Alpha: return SDL_BLENDMODE_BLEND;
    case BlendMode::Additive: return SDL_BLENDMODE_ADD;
    case BlendMode::Multiply: return SDL_BLENDMODE_MOD;
    case BlendMode::Opaque: return SDL_BLENDMODE_NONE;
    // Colour becomes dst - src * srcAlpha: a source of 0.5 at alpha 0.5 takes 0.25 off the target.
    case BlendMode::Subtract:
        // SDL's GL renderers need the same operation for colour and alpha; alpha keeps
        // the target's (dst - 0).
        return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDFACTOR_ONE,
                                          SDL_BLENDOPERATION_REV_SUBTRACT, SDL_BLENDFACTOR_ZERO,
                                          SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_REV_SUBTRACT);
    }
    // Reached only by a value outside the enumerators above; ordinary alpha blending is the
    // fallback.
    return SDL_BLENDMODE_BLEND;
}

// Index of the first render driver with one of the names, in order of preference.
int FindDriver(std::initializer_list<const char*> names) {
    const int count = SDL_GetNumRenderDrivers();
    // Names form the outer loop, so an earlier name wins even when a later one has a lower driver
    // index.
    for (const char* wanted : names) {
        for (int i = 0; i < count; ++i) {
            SDL_RendererInfo info;
            if (SDL_GetRenderDriverInfo(i, &info) == 0 && SDL_strcmp(info.name, wanted) == 0) return i;
        }
    }
    // SDL_CreateRenderer reads -1 as "the first driver that supports the flags", so a caller that
    // needs the named driver must check for it.
    return -1;
}

// The requested window size, scaled down to fit the display's usable area.
glm::ivec2 WindowSizeFor(const WindowOptions& options) {
    const glm::ivec2 requested(options.width, options.height);
#ifdef __EMSCRIPTEN__
    // The page has sized the canvas to the browser's window already.
    return requested;
#else
    SDL_Rect usable;
    // A hidden window need not fit any display, and if the display cannot be queried the requested
    // size is used unchanged.
    if (options.hidden || SDL_GetDisplayUsableBounds(0, &usable) != 0) return requested;
    // The usable bounds must also hold the window's own frame, so some height is set aside for it
    // before fitting.
    const glm::ivec2 bounds(usable.w, usable.h - SdlRenderBackend::DecorationAllowance);
    const glm::ivec2 size = Letterbox::ScaleDownToFit(requested, bounds);
    if (size != requested) {
        Log::Info("the display shows " + std::to_string(usable.w) + " x " + std::to_string(usable.h) +
                  ": the window opens at " + std::to_string(size.x) + " x " + std::to_string(size.y));
    }
    return size;
#endif
}


// Turns a rectangle with y up into SDL's, whose y runs down from the top: in an output 1000 high,
// a rectangle from y 100 to 300 starts at row 700. Fractions are cut off.
SDL_Rect ToSdl(const Rect& r, int outputHeight) {
    return {static_cast<int>(r.x), outputHeight - static_cast<int>(r.YMax()), static_cast<int>(r.width),
            static_cast<int>(r.height)};
}

} // namespace

// Returns null, with the reason logged, if no window or renderer can be made; a window already
// opened is destroyed then. On success the backend owns both. The hints and the GL attribute have
// to be set before the window and renderer exist, because SDL reads them at creation.
std::unique_ptr<SdlRenderBackend> SdlRenderBackend::Create(const WindowOptions& options) {
    // Draw calls are queued and sent in batches; SDL only does this by itself when it
    // picks the driver, and we pick it.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // Nothing is depth-tested, and a window with a depth buffer keeps the software GL
    // driver off its faster path for opaque draws: a full-screen opaque picture costs
    // about two and a half times as much with one.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    // The conditional covers both SHOWN and RESIZABLE, so a hidden window is not resizable either.
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | (options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    const glm::ivec2 size = WindowSizeFor(options);
    SDL_Window* window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y, flags);
    if (!window) {
        Log::Error(std::string("the window cannot be opened: ") + SDL_GetError());
        return nullptr;
    }
    const Uint32 vsync = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    SDL_Renderer* renderer = nullptr;
    // Each driver is looked up by itself so that one which exists but fails to start still lets
    // the next be tried. A failure here is only a warning for that reason.
    for (const char* name : {"opengl", "opengles2"}) {
        const int index = FindDriver({name});
        if (index < 0) continue;
        renderer = SDL_CreateRenderer(window, index, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | vsync);
        if (renderer) break;
        Log::Warning(std::string("renderer '") + name + "' is not available: " + SDL_GetError());
    }
    if (!renderer) {
        Log::Warning("no OpenGL renderer: falling back to SDL's software renderer (slow)");
        // Vsync is not requested here. Should the software driver not be listed, the index is -1
        // and SDL picks by the flags.
        renderer = SDL_CreateRenderer(window, FindDriver({"software"}), SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    if (!renderer) {
        Log::Error(std::string("no renderer can be created: ") + SDL_GetError());
        SDL_DestroyWindow(window);
        return nullptr;
    }
    LeakCheckSupport::PinLoadedLibraries();
    SDL_RendererInfo info;
    SDL_GetRendererInfo(renderer, &info);
    return std::unique_ptr<SdlRenderBackend>(new SdlRenderBackend(window, renderer, info.name));
}

// Takes ownership of the window and the renderer. The software flag compares the member, since the
// parameter of the same name has been moved from by then; driverName must therefore stay declared
// before software, as members are initialised in declaration order.
SdlRenderBackend::SdlRenderBackend(SDL_Window* window, SDL_Renderer* renderer, std::string driverName)
    : window(window), renderer(renderer), driverName(std::move(driverName)),
      software(this->driverName == "software"), framesInFlight(renderer, software) {
    // A new window chooses its play shape from its own size.
    Screen::ForgetPlayAspect();
    RefreshOutputSize();
    // RefreshOutputSize leaves targetSize alone, so it is set here for the first draws to be
    // flipped against the right height.
    targetSize = outputSize;
    vertexScratch.reserve(4096);
}

// Until this is called the rasterisers are handed a null cache pointer. An error from opening the
// folder is logged at once rather than after the first raster.
void SdlRenderBackend::UseRasterCache(const std::filesystem::path& folder) {
    rasterCache = std::make_unique<RasterCache>(folder);
    LogRasterCacheError();
}

// The cache keeps its error until someone takes it, so this is called after each step that may
// have used the cache.
void SdlRenderBackend::LogRasterCacheError() {
    if (!rasterCache) return;
    if (const auto error = rasterCache->TakeError()) Log::Warning(*error);
}

// Enters a newly made texture in the budget. Each creation has to come through here once e.size is
// final, because DropTexture removes the same id again and the two must balance.
void SdlRenderBackend::Counted(TextureEntry& e) {
    const TextureBudget::Kind kind = e.source == Source::Sprite ? TextureBudget::Kind::Sprite
                                     : e.source == Source::Text || e.source == Source::GlyphPage
                                         ? TextureBudget::Kind::Text
                                         : TextureBudget::Kind::Target;
    budget.Add(IdOf(e), kind, e.size, frame);
}

// Destroys the texture but keeps the entry, so its id stays valid and Realise can make it again.
// An entry without a texture is left as it is, which makes repeated calls harmless to the budget's
// count.
void SdlRenderBackend::DropTexture(TextureEntry& e) {
    if (!e.texture) return;
    SDL_DestroyTexture(e.texture);
    e.texture = nullptr;
    // The remembered blend mode belonged to the destroyed texture; Realise and Upload give this
    // value to the next one.
    e.blend = SDL_BLENDMODE_BLEND;
    budget.Remove(IdOf(e));
}

void SdlRenderBackend::ReleaseOverBudget(std::uint64_t idleFrames) {
    // The picks are a vector of their own, so the budget can be changed by DropTexture while they
    // are walked. Holders of these ids need not be told: the next draw makes the texture again.
    const std::vector<TextureId> picked = budget.PickReleases(frame, idleFrames);
    for (const TextureId id : picked) DropTexture(entries[id - 1]);
    budget.CountReleased(picked.size());
}

// The order matters: textures and whatever framesInFlight holds go before the renderer they belong
// to, and the renderer before its window. The active backend is cleared first so that nobody
// reaches this one through it.
SdlRenderBackend::~SdlRenderBackend() {
    if (Active() == this) SetActive(nullptr);
    DropDeviceTextures(false);
    framesInFlight.Drop();
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
}

// Brings everything derived from the drawable's size up to date. Screen must get the new output
// first, because the letterbox is read back from it, and the play area, margins and texture budget
// follow from the letterbox. targetSize is left to the caller.
void SdlRenderBackend::RefreshOutputSize() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    Screen::SetOutput({w, h});
    letterbox = Screen::GetLetterbox();
    outputSize = letterbox.AreaSize();
    margins.Build(letterbox);
    budget.SetBudget(TextureBudget::ScreensOf(outputSize, BudgetScreens));
    // The window size may be in points while the output is in pixels: 2160 pixels over 1080 points
    // give a Dpi of 160 * 2 = 320. A width of zero leaves the old Dpi in place.
    int windowW = 0, windowH = 0;
    SDL_GetWindowSize(window, &windowW, &windowH);
    // Screen::Dpi follows the drawable/window ratio (2x on a retina display).
    if (windowW > 0) Screen::SetDpi(160.0f * static_cast<float>(w) / static_cast<float>(windowW));
    // While a texture is the target the viewport belongs to it; SetRenderTarget sets the screen's
    // when drawing returns there.
    if (currentTarget == NoTexture) UseScreenViewport(false);
}

// Drawing normally goes to the letterbox's play area. The whole window is needed only for painting
// the margins and reading the screen, and both switch back afterwards.
void SdlRenderBackend::UseScreenViewport(bool wholeWindow) {
    if (wholeWindow) {
        SDL_RenderSetViewport(renderer, nullptr);
        return;
    }
    const SDL_Rect area = ToSdl(letterbox.Area(), letterbox.Output().y);
    SDL_RenderSetViewport(renderer, &area);
}

// Runs at most once a frame, since Present clears the flag. ReadScreenInStrips calls it as well,
// so a screenshot taken before Present has its margins, and Present then does not blend them a
// second time.
void SdlRenderBackend::PaintMargins() {
    if (marginsPainted || margins.Empty()) return;
    marginsPainted = true;
    const TextureId previous = currentTarget;
    if (previous != NoTexture) SetRenderTarget(NoTexture);
    UseScreenViewport(true);
    // Submit flips y with targetSize, so it has to match the whole-window viewport while the
    // margins are drawn and go back to the play area's size afterwards.
    targetSize = letterbox.Output();
    DrawGeometry(NoTexture, margins.Vertices(), margins.OpaqueIndices(), BlendMode::Opaque);
    DrawGeometry(NoTexture, margins.Vertices(), margins.BlendedIndices(), BlendMode::Alpha);
    targetSize = outputSize;
    UseScreenViewport(false);
    if (previous != NoTexture) SetRenderTarget(previous);
}

// True for F11 and for Alt with either Enter key. Repeats are ignored, or holding the key down
// would switch back and forth.
bool SdlRenderBackend::IsFullscreenToggle(const SDL_KeyboardEvent& key) {
    if (key.type != SDL_KEYDOWN || key.repeat) return false;
    const SDL_Scancode code = key.keysym.scancode;
    const bool enter = code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER;
    return code == SDL_SCANCODE_F11 || (enter && (key.keysym.mod & KMOD_ALT) != 0);
}

void SdlRenderBackend::ToggleFullscreen() {
    // SDL_WINDOW_FULLSCREEN_DESKTOP includes the bit of SDL_WINDOW_FULLSCREEN, so this is true for
    // either kind of fullscreen.
    const bool fullscreen = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (SDL_SetWindowFullscreen(window, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        Log::Warning(std::string("fullscreen cannot be switched: ") + SDL_GetError());
        return;
    }
    RefreshOutputSize();
}

// Gives out the most recently freed slot before growing the table. Ids are reused, so an id must
// not be kept after its texture was released: it may name another one. Callers look the entry up
// by id afterwards instead of holding a reference across this call.
TextureId SdlRenderBackend::NewEntry(TextureEntry entry) {
    if (!freeIds.empty()) {
        const TextureId id = freeIds.back();
        freeIds.pop_back();
        entries[id - 1] = std::move(entry);
        return id;
    }
    entries.push_back(std::move(entry));
    return static_cast<TextureId>(entries.size());
}

// Returns the entry's texture, making it from the entry's recipe if there is none. On failure it
// returns null and keeps the entry, so the next draw tries again. Sprites finish in Upload; the
// other sources share the steps after the switch.
SDL_Texture* SdlRenderBackend::Realise(TextureEntry& e) {
    if (e.texture) return e.texture;
    if (e.source == Source::Sprite && !e.sprite) return nullptr;  // a released slot
    switch (e.source) {
    case Source::Sprite: {
        if (e.ahead && aheadRasteriser.Cancel(IdOf(e))) {
            // Drawn before the worker came to it (the same picture shown elsewhere already):
            // made here, as any picture on its first draw.
            e.ahead = false;
        } else if (e.ahead) {
            // The worker has it in hand: waiting for it is shorter than starting over.
            aheadRasteriser.WaitFor(IdOf(e));
            // This uploads only if the entry still has holds; without them the finished raster is
            // freed, and the picture is made below after all.
            TakeAheadRasters();
            if (e.texture) return e.texture;
        }
        SvgRasteriser::Job job{e.sprite, e.size, nullptr, {}, {}};
        SvgRasteriser::Rasterise(job, rasterCache.get());
        LogRasterCacheError();
        ++spriteRasters;
        return Upload(e, job);
    }
    case Source::Text: {
        SDL_Surface* surface = fonts.Render(e.text, e.pixelHeight, e.style, e.wrapWidth, e.lines);
        if (!surface) return nullptr;
        // A text's size is known only after rendering, and TextureSize and the budget both read it
        // from here.
        e.size = {surface->w, surface->h};
        e.texture = SDL_CreateTextureFromSurface(renderer, surface);
        SDL_FreeSurface(surface);
        break;
    }
    case Source::Target:
        e.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, e.size.x, e.size.y);
        break;
    case Source::GlyphPage: {
        // Clear, so the gutters between glyphs are.
        e.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, e.size.x, e.size.y);
        const std::vector<Uint32> clear(static_cast<std::size_t>(e.size.x) * static_cast<std::size_t>(e.size.y), 0);
        // The row pitch is four bytes for each ARGB8888 pixel.
        if (e.texture) SDL_UpdateTexture(e.texture, nullptr, clear.data(), e.size.x * 4);
        break;
    }
    }
    if (!e.texture) {
        Log::Error(std::string("texture cannot be created: ") + SDL_GetError());
        return nullptr;
    }
    // A new texture is given the remembered mode, because ApplyBlend skips the SDL call whenever
    // the entry's value already matches.
    SDL_SetTextureBlendMode(e.texture, e.blend);
    Counted(e);
    return e.texture;
}

SDL_Texture* SdlRenderBackend::CreateSampledTexture(SDL_Surface* surface, TextureSampling sampling) {
    if (sampling == TextureSampling::Smooth) return SDL_CreateTextureFromSurface(renderer, surface);
    // A texture takes its sampling from the hint as it is made. Changing it afterwards
    // (SDL_SetTextureScaleMode) binds the texture behind the GL renderer's back, and its
    // next draw of the texture it thinks still bound shows this one instead.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    // Back to the value Create chose; otherwise textures made later would be sampled as nearest
    // too.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    return texture;
}

// Turns a finished raster into the entry's texture, for first draws, the batch and the worker
// alike. The job's surface is freed whether or not the texture could be made. A job without a
// surface is logged with its error.
SDL_Texture* SdlRenderBackend::Upload(TextureEntry& e, SvgRasteriser::Job& job) {
    if (!job.surface) {
        Log::Error("sprite '" + e.sprite->Path() + "' cannot be rasterised: " + job.error);
        return nullptr;
    }
    // DrawGeometry uses the cells to split the picture into runs. They stay with the entry when
    // the texture is dropped.
    e.cells = std::move(job.cells);
    e.texture = CreateSampledTexture(job.surface, e.sprite->Sampling());
    SDL_FreeSurface(job.surface);
    // Cleared so that the job no longer points at freed memory.
    job.surface = nullptr;
    if (!e.texture) {
        Log::Error(std::string("texture cannot be created: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(e.texture, e.blend);
    Counted(e);
    return e.texture;
}

// Makes the sprites of a level before it is shown. Entries that lack a texture become jobs,
// unneeded textures are released, and each finished job is uploaded in the callback. The return
// value counts the jobs, including any that failed.
int SdlRenderBackend::RasteriseAhead(std::span<const SpriteRasterRequest> requests) {
    std::vector<TextureId> ids;
    std::vector<SvgRasteriser::Job> jobs;
    budget.MarkWarmup(frame);
    for (const SpriteRasterRequest& r : requests) {
        if (!r.sprite) continue;
        const TextureId id = SpriteTexture(*r.sprite, r.shownPixels);
        // What the level can show is kept for it, made now or earlier.
        budget.Touch(id, frame);
        TextureEntry& e = entries[id - 1];
        // The level now wants this texture, so the last ReleaseAhead must no longer drop it.
        e.madeByHolds = false;
        if (e.texture || std::find(ids.begin(), ids.end(), id) != ids.end()) continue;
        ids.push_back(id);
        jobs.push_back({e.sprite, e.size, nullptr, {}, {}});
    }
    // What the last level showed and this one does not goes before this one's is made.
    ReleaseOverBudget(1);
    SvgRasteriser::RasteriseAll(jobs, rasterCache.get(), [&](SvgRasteriser::Job& job) {
        ++spriteRasters;
        // ids and jobs are filled in step, so a job's position in the vector finds its entry: the
        // third job is at offset 2 and belongs to ids[2]. This relies on the callback getting the
        // vector's own element.
        Upload(entries[ids[static_cast<std::size_t>(&job - jobs.data())] - 1], job);
    });
    LogRasterCacheError();
    return static_cast<int>(jobs.size());
}

// Takes one hold for each request and sends missing pictures to the worker without waiting. Holds
// are counted, so each call needs a ReleaseAhead with the same requests.
void SdlRenderBackend::HoldAhead(std::span<const SpriteRasterRequest> requests) {
    for (const SpriteRasterRequest& r : requests) {
        if (!r.sprite) continue;
        const TextureId id = SpriteTexture(*r.sprite, r.shownPixels);
        TextureEntry& e = entries[id - 1];
        ++e.holds;
        if (e.texture || e.ahead) continue;
        // Set only when the hold itself caused the raster; a texture that already existed is left
        // alone when the holds end.
        e.madeByHolds = true;
        e.ahead = true;
        aheadRasteriser.Start(id, *e.sprite, e.size, rasterCache.get());
    }
}

// Gives back the holds of HoldAhead. Nothing is destroyed here: ids whose last hold went are
// queued for LetGoUnheld after the next present, so a picture held again before then keeps its
// texture.
void SdlRenderBackend::ReleaseAhead(std::span<const SpriteRasterRequest> requests) {
    for (const SpriteRasterRequest& r : requests) {
        if (!r.sprite) continue;
        const TextureId id = SpriteTexture(*r.sprite, r.shownPixels);
        TextureEntry& e = entries[id - 1];
        // The order of the tests matters, as the second one counts down. With two holds, the first
        // release leaves 1 and stops there; the second reaches 0 and queues the id.
        if (e.holds == 0 || --e.holds > 0 || !e.madeByHolds) continue;
        lettingGo.push_back(id);
    }
}

void SdlRenderBackend::LetGoUnheld() {
    for (const TextureId id : lettingGo) {
        TextureEntry& e = entries[id - 1];
        // A raster still with the worker is dropped when it comes back.
        if (e.holds == 0 && e.madeByHolds) DropTexture(e);
    }
    lettingGo.clear();
}

// Collects what the worker has finished, from Present and from a draw that had to wait for it.
void SdlRenderBackend::TakeAheadRasters() {
    aheadRasteriser.TakeFinished([this](std::uint32_t id, SvgRasteriser::Job& job) {
        TextureEntry& e = entries[id - 1];
        e.ahead = false;
        // The holds may have ended while the worker was busy, or RasteriseAhead may have made the
        // texture meanwhile; the raster is then surplus and its surface has to be freed here. A
        // failed one that is still wanted goes to Upload, which logs it.
        if (e.holds > 0 && !e.texture) {
            Upload(e, job);
        } else if (job.surface) {
            SDL_FreeSurface(job.surface);
        }
    });
    LogRasterCacheError();
}

// Finds or creates the id for a sprite at a size bucket, without rasterising anything. Only the
// sprite's address is stored, so the sprite has to outlive its entry.
TextureId SdlRenderBackend::SpriteTexture(const Sprite& sprite, glm::ivec2 shownPixels) {
    const SpriteTextureKey key{&sprite, SpriteBucket(sprite.SvgSize(), shownPixels)};
    if (const TextureId cached = spriteCache.Find(key)) return cached;
    // Only an entry whose texture exists at this moment may stand in; one without would have to be
    // rasterised anyway. The alias lets the next lookup of this key hit at once.
    const TextureId standIn = spriteCache.FindStandIn(key, [this](TextureId id) { return entries[id - 1].texture; });
    if (standIn != NoTexture) {
        spriteCache.Alias(key, standIn);
        return standIn;
    }
    TextureEntry entry;
    entry.source = Source::Sprite;
    entry.sprite = &sprite;
    entry.size = key.size;
    const TextureId id = NewEntry(std::move(entry));
    spriteCache.Insert(key, id);
    return id;
}

// Unlike a sprite, a text is rendered here and now, so its size is known on return and a failure
// can be reported as NoTexture. Asking for it is what keeps it alive; drawing by id does not.
// Whoever keeps the id without asking again should use HoldText.
TextureId SdlRenderBackend::TextTexture(std::string_view utf8, int pixelHeight, FontStyle style, int wrapWidth,
                                         LineAlign lines) {
    if (utf8.empty()) return NoTexture;
    if (const TextureId cached = textCache.Find(utf8, pixelHeight, style, wrapWidth, lines)) {
        entries[cached - 1].lastUsedFrame = frame;
        return cached;
    }
    TextureEntry entry;
    entry.source = Source::Text;
    entry.text.assign(utf8);
    entry.pixelHeight = pixelHeight;
    entry.style = style;
    entry.wrapWidth = wrapWidth;
    entry.lines = lines;
    entry.lastUsedFrame = frame;
    const TextureId id = NewEntry(std::move(entry));
    if (!Realise(entries[id - 1])) {
        // The slot goes back to the free list and the text was not yet cached, so a later call
        // starts afresh.
        entries[id - 1] = {};
        freeIds.push_back(id);
        return NoTexture;
    }
    textCache.Insert(id);
    ++textsMade;
    return id;
}

// Renders the text if needed and exempts it from the idle sweep until ReleaseText is called as
// often with the same arguments. An empty or failed text takes no hold.
void SdlRenderBackend::HoldText(std::string_view utf8, int pixelHeight, FontStyle style, int wrapWidth,
                                LineAlign lines) {
    if (const TextureId id = TextTexture(utf8, pixelHeight, style, wrapWidth, lines)) ++entries[id - 1].holds;
}

void SdlRenderBackend::ReleaseText(std::string_view utf8, int pixelHeight, FontStyle style, int wrapWidth,
                                   LineAlign lines) {
    // Only looks the text up, so releasing one that is not cached does not render it.
    const TextureId id = utf8.empty() ? NoTexture : textCache.Find(utf8, pixelHeight, style, wrapWidth, lines);
    if (id == NoTexture || entries[id - 1].holds <= 0) return;
    --entries[id - 1].holds;
    // The idle time starts at the release, not at the last request, which may be long past for a
    // held text.
    entries[id - 1].lastUsedFrame = frame;
}

glm::ivec2 SdlRenderBackend::MeasureText(std::string_view utf8, int pixelHeight, FontStyle style, int wrapWidth) {
    return fonts.Measure(utf8, pixelHeight, style, wrapWidth);
}

glm::ivec2 SdlRenderBackend::PlaceGlyphs(std::string_view utf8, int pixelHeight, FontStyle style,
                                         std::vector<GlyphPlace>& out, std::size_t keptBytes) {
    return fonts.PlaceGlyphs(utf8, pixelHeight, style, out, keptBytes);
}

bool SdlRenderBackend::Glyph(std::string_view glyph, int pixelHeight, FontStyle style, GlyphImage& out) {
    const GlyphAtlas::Cell* cell = glyphAtlas.Find(glyph, pixelHeight, style);
    // A page whose texture went with a lost device has lost its glyphs: all are made again.
    if (cell && !entries[glyphPages[static_cast<std::size_t>(cell->page)] - 1].texture) {
        DropGlyphPages();
        // Dropping the pages cleared the atlas, so the earlier pointer must not be used and the
        // glyph is looked up anew.
        cell = glyphAtlas.Find(glyph, pixelHeight, style);
    }
    if (!cell) cell = AddGlyph(glyph, pixelHeight, style);
    if (!cell) return false;
    out = GlyphAtlas::ImageOf(*cell, glyphPages[static_cast<std::size_t>(cell->page)]);
    return true;
}

const GlyphAtlas::Cell* SdlRenderBackend::AddGlyph(std::string_view glyph, int pixelHeight, FontStyle style) {
    SDL_Surface* rendered = fonts.Render(glyph, pixelHeight, style, 0);
    // SDL_UpdateTexture copies raw pixels, so the glyph must first have the same format as the
    // page.
    SDL_Surface* surface = rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    if (rendered) SDL_FreeSurface(rendered);
    if (!surface) return nullptr;
    const std::optional<GlyphAtlas::Cell> cell = glyphAtlas.Place({surface->w, surface->h});
    // A page number equal to the count means the atlas has started a new page: with two pages, 0
    // and 1, a cell on page 2 needs the third entry.
    if (cell && static_cast<std::size_t>(cell->page) == glyphPages.size()) {
        TextureEntry page;
        page.source = Source::GlyphPage;
        page.size = glm::ivec2(GlyphAtlas::PageSide);
        glyphPages.push_back(NewEntry(std::move(page)));
    }
    // Makes the page's texture, cleared, if it is new or was dropped.
    SDL_Texture* page = cell ? Realise(entries[glyphPages[static_cast<std::size_t>(cell->page)] - 1]) : nullptr;
    bool ok = page != nullptr;
    if (ok) {
        const SDL_Rect rect{cell->at.x, cell->at.y, cell->size.x, cell->size.y};
        ok = SDL_UpdateTexture(page, &rect, surface->pixels, surface->pitch) == 0;
    }
    SDL_FreeSurface(surface);
    if (!ok) return nullptr;
    ++textsMade;
    return glyphAtlas.Find(glyph, pixelHeight, style);
}

void SdlRenderBackend::DropGlyphPages() {
    // The pages keep their ids, made afresh and blank as glyphs come back onto them.
    for (const TextureId id : glyphPages) DropTexture(entries[id - 1]);
    glyphAtlas.Clear();
}

bool SdlRenderBackend::HasGlyphs(std::string_view utf8) { return fonts.Covers(utf8); }

// Answers for sprites that have no texture yet as well, since their raster size is fixed with the
// entry. Unknown ids give zero.
glm::ivec2 SdlRenderBackend::TextureSize(TextureId texture) const {
    if (texture == NoTexture || texture > entries.size()) return {0, 0};
    return entries[texture - 1].size;
}

// Untextured geometry uses the renderer's draw mode, textured geometry the texture's own. The
// entry remembers the last mode set, which saves a call per draw, and is updated only when SDL
// accepted the mode.
bool SdlRenderBackend::ApplyBlend(TextureEntry* entry, BlendMode blend) {
    const SDL_BlendMode mode = ToSdl(blend);
    if (!entry) return SDL_SetRenderDrawBlendMode(renderer, mode) == 0;
    if (entry->blend == mode) return true;
    if (SDL_SetTextureBlendMode(entry->texture, mode) != 0) return false;
    entry->blend = mode;
    return true;
}

// May rasterise or render the texture on this very call if it was not made ahead. A draw whose
// texture cannot be made is skipped, not drawn untextured.
void SdlRenderBackend::DrawGeometry(TextureId texture, std::span<const RenderVertex> vertices,
                                    std::span<const int> indices, BlendMode blend) {
    if (vertices.empty()) return;
    TextureEntry* entry = nullptr;
    SDL_Texture* sdlTexture = nullptr;
    if (texture != NoTexture) {
        if (texture > entries.size()) return;
        entry = &entries[texture - 1];
        sdlTexture = Realise(*entry);
        if (!sdlTexture) return;
        budget.Touch(texture, frame);
    }
    // A picture's empty cells are left out and its opaque ones drawn unblended.
    if (entry && entry->cells && cellSplit.Split(vertices, indices, blend, *entry->cells)) {
        for (std::size_t i = 0; i < cellSplit.RunCount(); ++i) {
            const AlphaCellSplit::Run run = cellSplit.RunAt(i);
            Submit(entry, sdlTexture, run.vertices, run.indices, run.blend);
        }
        return;
    }
    Submit(entry, sdlTexture, vertices, indices, blend);
}

void SdlRenderBackend::Submit(TextureEntry* entry, SDL_Texture* sdlTexture, std::span<const RenderVertex> vertices,
                              std::span<const int> indices, BlendMode blend) {
    if (!ApplyBlend(entry, blend)) {
        // Warned about once per backend, as the same draw would otherwise fill the log every
        // frame.
        if (!blendWarned) Log::Warning(std::string("blend mode not supported by the '") + driverName + "' renderer: " + SDL_GetError());
        blendWarned = true;
        return;
    }
    vertexScratch.resize(vertices.size());
    // Positions come with y up and SDL counts down from the top: on a target 1920 high, y 100
    // becomes 1820. Texture coordinates are passed on unflipped.
    const float height = static_cast<float>(targetSize.y);
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const RenderVertex& v = vertices[i];
        SDL_Vertex& out = vertexScratch[i];
        out.position = {v.position.x, height - v.position.y};
        out.color = {ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b), ToByte(v.color.a)};
        out.tex_coord = {v.uv.x, v.uv.y};
    }
    int textureWidth = 0, textureHeight = 0;
    // Only the software renderer takes this path, and only for textured geometry; if Prepare
    // declines, the triangles go out unchanged below.
    if (software && sdlTexture && SDL_QueryTexture(sdlTexture, nullptr, nullptr, &textureWidth, &textureHeight) == 0 &&
        softwareTriangles.Prepare(vertexScratch, indices, {textureWidth, textureHeight})) {
        const std::span<const SDL_Vertex> safe = softwareTriangles.Vertices();
        const std::span<const int> safeIndices = softwareTriangles.Indices();
        SDL_RenderGeometry(renderer, sdlTexture, safe.data(), static_cast<int>(safe.size()), safeIndices.data(),
                           static_cast<int>(safeIndices.size()));
        return;
    }
    // With a null index pointer SDL takes the vertices three at a time in order, so an empty index
    // list means plain triangles.
    SDL_RenderGeometry(renderer, sdlTexture, vertexScratch.data(), static_cast<int>(vertexScratch.size()),
                       indices.empty() ? nullptr : indices.data(), static_cast<int>(indices.size()));
}

// Takes the rectangle with y up in the current target, so it has to be set after SetRenderTarget,
// which also removes any clip. No rectangle turns clipping off.
void SdlRenderBackend::SetClipRect(const std::optional<Rect>& rect) {
    if (!rect) {
        SDL_RenderSetClipRect(renderer, nullptr);
        return;
    }
    const SDL_Rect r{static_cast<int>(rect->x), static_cast<int>(static_cast<float>(targetSize.y) - rect->YMax()),
                     static_cast<int>(rect->width), static_cast<int>(rect->height)};
    SDL_RenderSetClipRect(renderer, &r);
}

TextureId SdlRenderBackend::CreateRenderTarget(glm::ivec2 size) {
    TextureEntry entry;
    entry.source = Source::Target;
    // SDL refuses textures with a zero side, so each side is at least one pixel.
    entry.size = glm::max(size, glm::ivec2(1));
    const TextureId id = NewEntry(std::move(entry));
    Realise(entries[id - 1]);
    return id;
}

// Binds a texture made by CreateRenderTarget, or the screen. NoTexture, an unknown id, an entry of
// another kind and a texture that cannot be made all end on the screen, and currentTarget and
// targetSize then say so.
void SdlRenderBackend::SetRenderTarget(TextureId target) {
    SDL_Texture* texture = nullptr;
    glm::ivec2 size = outputSize;
    if (target != NoTexture && target <= entries.size() && entries[target - 1].source == Source::Target) {
        texture = Realise(entries[target - 1]);
        size = entries[target - 1].size;
    }
    SDL_SetRenderTarget(renderer, texture);
    currentTarget = texture ? target : NoTexture;
    targetSize = texture ? size : outputSize;
    // SDL gives every target a whole viewport; the screen's is the play area.
    if (!texture) UseScreenViewport(false);
    SDL_RenderSetClipRect(renderer, nullptr);
}

// Frees the texture and its slot, after which the id may be handed out again. The text cache is
// told first, because its key is read from the entry that is about to be reset.
void SdlRenderBackend::ReleaseTexture(TextureId texture) {
    if (texture == NoTexture || texture > entries.size()) return;
    TextureEntry& e = entries[texture - 1];
    if (e.source == Source::Sprite) return;  // shared through the sprite cache; kept
    if (e.source == Source::Text) textCache.Erase(e.text, e.pixelHeight, e.style, e.wrapWidth, e.lines);
    DropTexture(e);
    // The bound target has just been destroyed, so drawing goes back to the screen and its size.
    if (currentTarget == texture) SetRenderTarget(NoTexture);
    e = {};
    e.source = Source::Sprite;  // a free slot: no sprite, never realised
    freeIds.push_back(texture);
}

// SDL_RenderClear ignores viewport and clip, so clearing the screen wipes the margins as well;
// they are painted later, at Present.
void SdlRenderBackend::Clear(Color color) {
    SDL_SetRenderDrawColor(renderer, ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a));
    SDL_RenderClear(renderer);
}

void SdlRenderBackend::ReleaseIdleTextures() {
    if (frame % BudgetSweepFrames == 0) ReleaseOverBudget(TextureBudget::IdleFrames);
    if (frame % TextSweepFrames != 0) return;
    textCache.EraseIf([this](TextureId id) {
        TextureEntry& e = entries[id - 1];
        // Held texts stay however old they are. The others count from the last request, not the
        // last draw.
        if (e.holds > 0 || frame - e.lastUsedFrame <= TextLifetimeFrames) return false;
        DropTexture(e);
        freeIds.push_back(id);
        e = {};
        return true;
    });
}

// The margins must go in before the picture is shown. Textures are let go and worker results taken
// only afterwards, when no draw of this frame is left to use them, and the counter moves on before
// the sweeps that test it.
void SdlRenderBackend::Present() {
    PaintMargins();
    SDL_RenderPresent(renderer);
    framesInFlight.AfterPresent();
    LetGoUnheld();
    TakeAheadRasters();
    marginsPainted = false;
    ++frame;
    ReleaseIdleTextures();
}

// The PNG is built in memory and written in one go, so a failed capture leaves no file behind from
// this call. Must run before Present to catch the frame just drawn.
bool SdlRenderBackend::SaveScreenshot(const std::string& path) {
    std::string png;
#ifdef __EMSCRIPTEN__
    // The page's build has no zlib of its own: SDL_image's writer serves it.
    std::vector<std::uint8_t> rgba;
    glm::ivec2 size(0);
    bool ok = ReadScreen(rgba, size);
    if (ok) {
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), size.x, size.y, 32, size.x * 4, SDL_PIXELFORMAT_ABGR8888);
        // The surface borrows the pixels in rgba, which therefore has to outlive it; freeing the
        // surface does not free them.
        ok = surface && EncodePng(surface, png);
        if (surface) SDL_FreeSurface(surface);
    }
#else
    // Each strip is compressed as it is read, so the screen is never held whole.
    std::vector<std::uint8_t> strip;
    glm::ivec2 size(0);
    std::optional<PngEncoder> encoder;
    // ReadScreenInStrips fills in size before it hands over the first strip, so the encoder can
    // only be made inside the callback.
    bool ok = ReadScreenInStrips(ScreenshotStripRows, strip, size, [&](std::span<const std::uint8_t> rows) {
        if (!encoder) encoder.emplace(size);
        return encoder->AddRows(rows);
    });
    // An output without rows never calls back, leaves no encoder and counts as a failure.
    ok = ok && encoder && encoder->Finish(png);
#endif
    std::string error;
    if (!ok) {
        Log::Error("screenshot '" + path + "' cannot be taken: " + SDL_GetError());
    } else if (!DurableFile::Write(path, png, error)) {
        Log::Error("screenshot " + error);
        ok = false;
    }
    return ok;
}

// With the largest int as strip height everything fits in one strip, so the strip buffer ends up
// holding the whole picture. The loop stops after that step, from 0 to the maximum, without
// overflowing.
bool SdlRenderBackend::ReadScreen(std::vector<std::uint8_t>& rgba, glm::ivec2& size) {
    return ReadScreenInStrips(std::numeric_limits<int>::max(), rgba, size,
                              [](std::span<const std::uint8_t>) { return true; });
}

// Reads the window from the top down and hands each strip to take, as four bytes a pixel. The
// buffer is reused, so take must finish with the rows before it returns; returning false stops the
// reading. The former target and the play area's viewport are restored on failure too.
bool SdlRenderBackend::ReadScreenInStrips(int stripRows, std::vector<std::uint8_t>& strip, glm::ivec2& size,
                                          const std::function<bool(std::span<const std::uint8_t>)>& take) {
    PaintMargins();
    const TextureId previous = currentTarget;
    // Going to SDL directly leaves currentTarget and targetSize as they were; SetRenderTarget puts
    // the binding back at the end.
    if (previous != NoTexture) SDL_SetRenderTarget(renderer, nullptr);
    // The whole window, margins included: SDL reads the viewport.
    UseScreenViewport(true);
    size = letterbox.Output();
    const std::size_t rowBytes = static_cast<std::size_t>(size.x) * 4;
    bool ok = true;
    for (int y = 0; ok && y < size.y; y += stripRows) {
        // The last strip may be shorter: 1000 rows in strips of 32 make 31 full ones, 992 rows,
        // and one of 8.
        const SDL_Rect rows{0, y, size.x, std::min(stripRows, size.y - y)};
        strip.resize(rowBytes * static_cast<std::size_t>(rows.h));
        ok = SDL_RenderReadPixels(renderer, &rows, SDL_PIXELFORMAT_ABGR8888, strip.data(), size.x * 4) == 0;
        // The screen has no meaningful alpha; make it opaque.
        for (std::size_t i = 3; ok && i < strip.size(); i += 4) strip[i] = 255;
        ok = ok && take(strip);
    }
    UseScreenViewport(false);
    if (previous != NoTexture) SetRenderTarget(previous);
    return ok;
}

// The entries stay, so what was dropped is made again when next used. Targets come back without
// their old contents.
void SdlRenderBackend::DropDeviceTextures(bool targetsOnly) {
    for (TextureEntry& e : entries) {
        if (targetsOnly && e.source != Source::Target) continue;
        DropTexture(e);
    }
}

void SdlRenderBackend::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_RENDER_TARGETS_RESET:
        Log::Info("render targets were reset: recreating them");
        DropDeviceTextures(true);
        // A recreated target has lost its picture; the new generation number makes that visible to
        // whoever has to draw it again.
        ++contentGeneration;
        // The bound texture was just destroyed, so binding the id again makes a new one.
        if (currentTarget != NoTexture) SetRenderTarget(currentTarget);
        break;
    case SDL_RENDER_DEVICE_RESET:
        Log::Info("render device was reset: recreating every texture");
        DropDeviceTextures(false);
        // Whatever it holds belongs to the lost device, just as the textures do.
        framesInFlight.Drop();
        ++contentGeneration;
        if (currentTarget != NoTexture) SetRenderTarget(currentTarget);
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            RefreshOutputSize();
            // A resize changes the flip height only while the screen is the target; a texture
            // keeps its own until SetRenderTarget returns to the screen.
            if (currentTarget == NoTexture) targetSize = outputSize;
        }
        break;
    case SDL_KEYDOWN:
        if (IsFullscreenToggle(event.key)) ToggleFullscreen();
        break;
    default: break;
    }
}
