// SdlRenderBackend on SDL's offscreen driver (set by the test environment).
#include <algorithm>
#include <array>
#include <filesystem>
#include <vector>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include "platform/core/Screen.hpp"
#include "platform/render/SdlRenderBackend.hpp"
#include "platform/render/SpriteLibrary.hpp"
#include "support/TempDir.hpp"

namespace {

class SdlBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        WindowOptions options;
        options.width = 200;
        options.height = 100;
        options.hidden = true;
        options.vsync = false;
        backend = SdlRenderBackend::Create(options);
        ASSERT_TRUE(backend);
        sprite = SpriteLibrary::Shared().Add(
            "test/sdl_green", R"(<svg width="100" height="100"><rect width="100" height="100" fill="#00ff00"/></svg>)");
    }
    void TearDown() override {
        backend.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    // Draws the sprite over the left half (bottom-left origin), reads pixel (x, y from the top).
    std::array<int, 3> DrawAndRead(int x, int y) {
        backend->SetRenderTarget(NoTexture);
        backend->Clear(Color::Black());
        const TextureId t = backend->SpriteTexture(*sprite, {100, 100});
        const RenderVertex quad[4] = {{{0, 0}, Color::White(), {0, 1}},
                                      {{100, 0}, Color::White(), {1, 1}},
                                      {{100, 100}, Color::White(), {1, 0}},
                                      {{0, 100}, Color::White(), {0, 0}}};
        const int indices[6] = {0, 1, 2, 0, 2, 3};
        backend->DrawGeometry(t, quad, indices);
        const auto path = (std::filesystem::temp_directory_path() / "rosefall_sdl_backend.png").string();
        EXPECT_TRUE(backend->SaveScreenshot(path));
        SDL_Surface* raw = IMG_Load(path.c_str());
        SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
        const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
        std::array<int, 3> rgb{p[0], p[1], p[2]};
        SDL_FreeSurface(s);
        SDL_FreeSurface(raw);
        std::filesystem::remove(path);
        backend->Present();
        return rgb;
    }
    std::unique_ptr<SdlRenderBackend> backend;
    const Sprite* sprite = nullptr;
};

TEST_F(SdlBackendTest, PrefersAnOpenGlRendererAndReportsItsSize) {
    EXPECT_TRUE(backend->DriverName() == "opengl" || backend->DriverName() == "opengles2") << backend->DriverName();
    EXPECT_EQ(backend->OutputSize(), glm::ivec2(200, 100));
    EXPECT_EQ(Screen::Width(), 200);
    EXPECT_EQ(Screen::Height(), 100);
}

TEST_F(SdlBackendTest, TheWindowHasNoDepthBuffer) {
    if (!SDL_GL_GetCurrentContext()) GTEST_SKIP() << "not a GL renderer: " << backend->DriverName();
    // SDL's own query reports an error where the framebuffer has no depth attachment;
    // the context's depth bits say it plainly.
    using GetIntegerv = void (*)(unsigned, int*);
    const auto getIntegerv = reinterpret_cast<GetIntegerv>(SDL_GL_GetProcAddress("glGetIntegerv"));
    ASSERT_NE(getIntegerv, nullptr);
    constexpr unsigned DepthBits = 0x0D56;
    int depthBits = -1;
    getIntegerv(DepthBits, &depthBits);
    EXPECT_EQ(depthBits, 0);
}

TEST_F(SdlBackendTest, TexturesComeBackAfterTheDeviceIsReset) {
    EXPECT_EQ(DrawAndRead(50, 50), (std::array<int, 3>{0, 255, 0}));
    EXPECT_EQ(DrawAndRead(150, 50), (std::array<int, 3>{0, 0, 0})) << "right half untouched";
    const std::uint64_t generation = backend->ContentGeneration();
    for (Uint32 type : {SDL_RENDER_TARGETS_RESET, SDL_RENDER_DEVICE_RESET}) {
        SDL_Event event{};
        event.type = type;
        backend->HandleEvent(event);
        EXPECT_EQ(DrawAndRead(50, 50), (std::array<int, 3>{0, 255, 0})) << "after event " << type;
    }
    EXPECT_EQ(backend->ContentGeneration(), generation + 2);
}

// A screenshot is read and compressed strip by strip: its file holds every row of the
// screen in its place, the last strip's too (this window's 100 rows are not a whole
// number of strips).
TEST_F(SdlBackendTest, ScreenshotHoldsTheScreenRowForRow) {
    backend->SetRenderTarget(NoTexture);
    backend->Clear(Color::Black());
    // A gradient from top to bottom, so each row differs from its neighbours.
    const RenderVertex quad[4] = {{{0, 0}, {0, 0, 1, 1}, {}},
                                  {{200, 0}, {0, 1, 1, 1}, {}},
                                  {{200, 100}, {1, 1, 0, 1}, {}},
                                  {{0, 100}, {1, 0, 0, 1}, {}}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    backend->DrawGeometry(NoTexture, quad, indices);
    std::vector<std::uint8_t> screen;
    glm::ivec2 size(0);
    ASSERT_TRUE(backend->ReadScreen(screen, size));
    ASSERT_EQ(size, glm::ivec2(200, 100));
    const std::size_t rowBytes = 200 * 4;
    ASSERT_FALSE(std::equal(screen.begin(), screen.begin() + rowBytes, screen.end() - rowBytes)) << "a gradient";
    const auto path = (std::filesystem::temp_directory_path() / "rosefall_sdl_rows.png").string();
    ASSERT_TRUE(backend->SaveScreenshot(path));
    SDL_Surface* raw = IMG_Load(path.c_str());
    ASSERT_TRUE(raw) << IMG_GetError();
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    ASSERT_EQ(glm::ivec2(s->w, s->h), size);
    for (int y = 0; y < size.y; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
        EXPECT_TRUE(std::equal(row, row + rowBytes, screen.begin() + static_cast<std::ptrdiff_t>(y * rowBytes)))
            << "row " << y;
    }
    SDL_FreeSurface(s);
    SDL_FreeSurface(raw);
    std::filesystem::remove(path);
    backend->Present();
}

// A picture of two halves, black and white, stretched over the right half of the window
// (x 100-200): sampled nearest, each pixel shows one half; sampled smooth, the pixels next
// to the middle blend the two. The smooth one is made after the nearest one, so a
// sampling left over from that would show.
TEST_F(SdlBackendTest, APictureSampledNearestShowsItsTexelsAndTheNextPictureIsSmoothAgain) {
    constexpr const char* Halves = R"(<svg width="100" height="100"><rect width="50" height="100" fill="#000"/>)"
                                   R"(<rect x="50" width="50" height="100" fill="#fff"/></svg>)";
    const Sprite* nearest = SpriteLibrary::Shared().Add("test/sdl_halves_nearest", Halves);
    const Sprite* smooth = SpriteLibrary::Shared().Add("test/sdl_halves_smooth", Halves);
    const std::array<const Sprite*, 1> marked{nearest};
    SpriteLibrary::Shared().SetSampling(marked, TextureSampling::Nearest);
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    const RenderVertex quad[4] = {{{100, 0}, Color::White(), {0, 1}},
                                  {{200, 0}, Color::White(), {1, 1}},
                                  {{200, 100}, Color::White(), {1, 0}},
                                  {{100, 100}, Color::White(), {0, 0}}};
    for (const Sprite* halves : {nearest, smooth}) {
        backend->SetRenderTarget(NoTexture);
        backend->Clear(Color::Black());
        const TextureId texture = backend->SpriteTexture(*halves, {16, 16});
        backend->DrawGeometry(texture, quad, indices);
        std::vector<std::uint8_t> screen;
        glm::ivec2 size(0);
        ASSERT_TRUE(backend->ReadScreen(screen, size));
        // The pixel just left of the middle, well within a texel of it.
        const int texels = backend->TextureSize(texture).x;
        ASSERT_LE(texels, 50);
        const int red = screen[static_cast<std::size_t>((50 * size.x + 149) * 4)];
        if (halves == smooth) {
            EXPECT_GT(red, 30) << "smooth sampling blends the white half in, " << texels << " texels";
            EXPECT_LT(red, 225);
        } else {
            EXPECT_EQ(red, 0) << "the nearest texel is black, " << texels << " texels";
        }
        backend->Present();
    }
}

TEST_F(SdlBackendTest, TextIsCachedAndMeasured) {
    const TextureId a = backend->TextTexture("Score 100", 32);
    ASSERT_NE(a, NoTexture);
    EXPECT_EQ(backend->TextTexture("Score 100", 32), a);
    EXPECT_NE(backend->TextTexture("Score 100", 48), a);
    EXPECT_EQ(backend->TextureSize(a), backend->MeasureText("Score 100", 32));
    EXPECT_GT(backend->MeasureText("Score 1000", 32).x, backend->TextureSize(a).x);
    const glm::ivec2 wrapped = backend->MeasureText("one two three four five six", 32, FontStyle::Regular, 120);
    EXPECT_LE(wrapped.x, 120);
    EXPECT_GT(wrapped.y, backend->TextureSize(a).y) << "wrapping makes several lines";
    EXPECT_EQ(backend->TextTexture("", 32), NoTexture);
}

// A menu picture over the budget (eight screens of this 200 x 100 window) is let go once
// a level's warm-up has been and it has not been drawn for a while; showing it again
// makes it again (the raster cache has kept it).
TEST_F(SdlBackendTest, AHeldTextOutlivesItsUnusedFramesUntilItsLastRelease) {
    const auto idle = [&](int frames) {
        for (int i = 0; i < frames; ++i) backend->Present();
    };
    // The text made again, or not, when asked for after the idle frames.
    const auto madeAgain = [&](std::string_view text) {
        const std::uint64_t before = backend->TextsMade();
        backend->TextTexture(text, 32, FontStyle::Bold);
        return backend->TextsMade() > before;
    };
    backend->TextTexture("Resume", 32, FontStyle::Bold);
    backend->HoldText("Next", 32, FontStyle::Bold, 0, LineAlign::Left);
    backend->HoldText("Next", 32, FontStyle::Bold, 0, LineAlign::Left);
    backend->ReleaseText("Never held", 32, FontStyle::Bold, 0, LineAlign::Left);
    idle(100);
    EXPECT_TRUE(madeAgain("Resume")) << "an unheld text goes once unused";
    EXPECT_FALSE(madeAgain("Next"));
    backend->ReleaseText("Next", 32, FontStyle::Bold, 0, LineAlign::Left);
    idle(100);
    EXPECT_FALSE(madeAgain("Next")) << "one hold is left";
    backend->ReleaseText("Next", 32, FontStyle::Bold, 0, LineAlign::Left);
    idle(100);
    EXPECT_TRUE(madeAgain("Next")) << "its last release lets it go like any text";
}

TEST_F(SdlBackendTest, SpriteTexturesOverTheBudgetAreLetGoAndMadeAgainWhenShown) {
    TempDir dir;
    backend->UseRasterCache(dir / "cache");
    const Sprite* menu = SpriteLibrary::Shared().Add(
        "test/sdl_menu", R"(<svg width="100" height="100"><rect width="100" height="100" fill="#ff00ff"/></svg>)");
    const RenderVertex quad[3] = {{{0, 0}, Color::White(), {0, 1}}, {{10, 0}, Color::White(), {1, 1}},
                                  {{10, 10}, Color::White(), {1, 0}}};
    const int indices[3] = {0, 1, 2};
    const auto draw = [&](const Sprite& s, glm::ivec2 pixels) {
        backend->DrawGeometry(backend->SpriteTexture(s, pixels), quad, indices);
        backend->Present();
    };
    draw(*menu, {400, 400});
    const std::size_t menuBytes = backend->TextureFigures()->spriteBytes;
    ASSERT_GT(menuBytes, backend->TextureFigures()->budgetBytes);
    const SpriteRasterRequest level{sprite, {50, 50}};
    EXPECT_EQ(backend->RasteriseAhead({&level, 1}), 1);
    for (std::uint64_t i = 0; i < TextureBudget::IdleFrames + 60; ++i) draw(*sprite, {50, 50});
    TextureBudget::Figures f = *backend->TextureFigures();
    EXPECT_EQ(f.released, 1u);
    EXPECT_LT(f.spriteBytes, menuBytes) << "only the level's picture is left";
    const glm::ivec2 menuSize = backend->TextureSize(backend->SpriteTexture(*menu, {400, 400}));
    EXPECT_TRUE(std::filesystem::is_regular_file(RasterCache(dir / "cache").FileFor(*menu, menuSize)));
    const std::uint64_t rasters = backend->SpriteRasters();
    draw(*menu, {400, 400});
    EXPECT_EQ(backend->SpriteRasters(), rasters + 1);
    EXPECT_EQ(backend->TextureFigures()->spriteBytes, f.spriteBytes + menuBytes);
}

// A landscape window shows the portrait play area whole in its middle: the screen
// target is the play area (a full-screen quad fills exactly it), the margins get their
// frame, and the screenshot is the whole window.
TEST(SdlBackendLetterboxTest, DrawsThePlayAreaInTheMiddleAndFramesTheMargins) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    Screen::SetPlayAspectRange(0.4f, 0.75f);
    WindowOptions options;
    options.width = 400;
    options.height = 300;
    options.hidden = true;
    options.vsync = false;
    auto backend = SdlRenderBackend::Create(options);
    ASSERT_TRUE(backend);
    EXPECT_EQ(backend->OutputSize(), glm::ivec2(225, 300));
    EXPECT_EQ(Screen::Width(), 225);

    backend->SetRenderTarget(NoTexture);
    backend->Clear(Color::Black());
    const RenderVertex quad[4] = {{{0, 0}, {0, 1, 0, 1}, {}},
                                  {{225, 0}, {0, 1, 0, 1}, {}},
                                  {{225, 300}, {0, 1, 0, 1}, {}},
                                  {{0, 300}, {0, 1, 0, 1}, {}}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    backend->DrawGeometry(NoTexture, quad, indices);
    const auto path = (std::filesystem::temp_directory_path() / "rosefall_sdl_letterbox.png").string();
    ASSERT_TRUE(backend->SaveScreenshot(path));
    SDL_Surface* raw = IMG_Load(path.c_str());
    ASSERT_TRUE(raw);
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    EXPECT_EQ(s->w, 400);
    EXPECT_EQ(s->h, 300);
    const auto at = [s](int x, int y) {
        const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    EXPECT_EQ(at(87 + 112, 150), (std::array<int, 3>{0, 255, 0})) << "the play area's middle";
    EXPECT_EQ(at(87 + 5, 5), (std::array<int, 3>{0, 255, 0})) << "its top-left corner";
    for (int x : {10, 390}) {
        const auto margin = at(x, 150);
        EXPECT_NE(margin, (std::array<int, 3>{0, 255, 0})) << "the quad does not spill into the margin at x " << x;
        EXPECT_NE(margin, (std::array<int, 3>{0, 0, 0})) << "the margin is painted, not left black, at x " << x;
        EXPECT_GT(margin[2], margin[1]) << "dusk, not grey, at x " << x;
    }
    EXPECT_GT(at(86, 150)[0], 150) << "the rose line along the play area's left edge";
    SDL_FreeSurface(s);
    SDL_FreeSurface(raw);
    std::filesystem::remove(path);
    backend.reset();
    Screen::SetPlayAspectRange(0.0f, 1.0e9f);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Dragging the window to another shape keeps the play shape chosen when it opened:
// the play area scales and the rest becomes margin.
TEST(SdlBackendLetterboxTest, AResizedWindowKeepsItsPlayShape) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    Screen::SetPlayAspectRange(0.4f, 0.75f);
    WindowOptions options;
    options.hidden = true;
    options.vsync = false;
    auto backend = SdlRenderBackend::Create(options);  // 540 x 960
    ASSERT_TRUE(backend);
    SDL_SetWindowSize(backend->Window(), 800, 600);
    SDL_Event resized{};
    resized.type = SDL_WINDOWEVENT;
    resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    backend->HandleEvent(resized);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(backend->Renderer(), &w, &h);
    ASSERT_EQ(glm::ivec2(w, h), glm::ivec2(800, 600)) << "the offscreen driver resized the window";
    EXPECT_EQ(backend->OutputSize(), glm::ivec2(338, 600)) << "9 : 16 still";
    EXPECT_EQ(Screen::GetLetterbox().Area(), (Rect{231, 0, 338, 600}));
    backend.reset();
    Screen::SetPlayAspectRange(0.0f, 1.0e9f);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// A picture held ahead is rasterised on the worker and uploaded at a present, so its first
// draw makes nothing on the drawing thread; the last hold's release lets it go, and the
// bytes with it.
TEST_F(SdlBackendTest, APictureHeldAheadIsMadeOnTheWorkerAndGoesWithItsLastHold) {
    const Sprite* panel = SpriteLibrary::Shared().Add(
        "test/sdl_held", R"(<svg width="100" height="100"><rect width="100" height="100" fill="#0000ff"/></svg>)");
    const SpriteRasterRequest held{panel, {100, 100}};
    const std::uint64_t rasters = backend->SpriteRasters();
    const std::size_t before = backend->TextureFigures()->spriteBytes;
    const glm::ivec2 bucket = RenderBackend::SpriteBucket(panel->SvgSize(), {100, 100});
    const std::size_t panelBytes = static_cast<std::size_t>(bucket.x * bucket.y) * TextureBudget::BytesPerPixel;
    backend->HoldAhead({&held, 1});
    backend->HoldAhead({&held, 1});
    for (int i = 0; i < 2000 && backend->TextureFigures()->spriteBytes == before; ++i) {
        backend->Present();
        SDL_Delay(1);
    }
    ASSERT_EQ(backend->TextureFigures()->spriteBytes, before + panelBytes) << "uploaded once, for both holds";
    const TextureId texture = backend->SpriteTexture(*panel, {100, 100});
    const RenderVertex quad[4] = {{{0, 0}, Color::White(), {0, 1}},
                                  {{100, 0}, Color::White(), {1, 1}},
                                  {{100, 100}, Color::White(), {1, 0}}};
    const int indices[3] = {0, 1, 2};
    backend->DrawGeometry(texture, quad, indices);
    backend->Present();
    EXPECT_EQ(backend->SpriteRasters(), rasters) << "nothing rasterised on the drawing thread";

    backend->ReleaseAhead({&held, 1});
    EXPECT_EQ(backend->TextureFigures()->spriteBytes, before + panelBytes) << "one hold is left";
    // One screen hands over to the next within a frame: let go and held again, it stays.
    backend->ReleaseAhead({&held, 1});
    backend->HoldAhead({&held, 1});
    EXPECT_EQ(backend->TextureFigures()->spriteBytes, before + panelBytes) << "held again in the frame it went";
    backend->Present();
    EXPECT_EQ(backend->TextureFigures()->spriteBytes, before + panelBytes);
    backend->ReleaseAhead({&held, 1});
    EXPECT_EQ(backend->TextureFigures()->spriteBytes, before + panelBytes) << "kept to the end of the frame";
    backend->Present();
    EXPECT_EQ(backend->TextureFigures()->spriteBytes, before);
    backend->DrawGeometry(texture, quad, indices);
    EXPECT_EQ(backend->SpriteRasters(), rasters + 1) << "let go, it is made again when drawn";
}

// Drawn at once, before its worker is done (or has started), a held picture still shows,
// made once; a warm-up that asked for it too keeps it when the hold goes.
TEST_F(SdlBackendTest, AHeldPictureDrawnAtOnceShowsAndAWarmupKeepsIt) {
    const SpriteRasterRequest held{sprite, {100, 100}};
    backend->HoldAhead({&held, 1});
    const std::array<int, 3> green{0, 255, 0};
    EXPECT_EQ(DrawAndRead(50, 50), green);
    for (int i = 0; i < 20; ++i) backend->Present();
    const glm::ivec2 bucket = RenderBackend::SpriteBucket(sprite->SvgSize(), {100, 100});
    const std::size_t one = static_cast<std::size_t>(bucket.x * bucket.y) * TextureBudget::BytesPerPixel;
    EXPECT_EQ(backend->TextureFigures()->spriteBytes, one) << "no second upload when the worker comes back";
    EXPECT_EQ(backend->RasteriseAhead({&held, 1}), 0) << "made already";
    backend->ReleaseAhead({&held, 1});
    backend->Present();
    EXPECT_EQ(backend->TextureFigures()->spriteBytes, one);
}

// A machine without an OpenGL driver draws through SDL's software renderer. A large
// picture at 1080 x 1920 (the consent notice's text is 900 x 832) overflowed its
// triangle blitter, which read far outside the texture: here it shows its four
// quarters where they belong.
TEST(SdlSoftwareBackendTest, DrawsALargePictureAtFullSize) {
    // No GL library can be loaded: through EGL (the offscreen driver) nor GLX (X11).
    const char* const libraries[] = {"SDL_VIDEO_GL_DRIVER", "SDL_VIDEO_EGL_DRIVER", "SDL_OPENGL_LIBRARY"};
    for (const char* name : libraries) setenv(name, "/nonexistent/libGL.so", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    WindowOptions options;
    options.width = 1080;
    options.height = 1920;
    options.hidden = true;
    options.vsync = false;
    auto backend = SdlRenderBackend::Create(options);
    for (const char* name : libraries) unsetenv(name);
    ASSERT_TRUE(backend);
    EXPECT_EQ(backend->DriverName(), "software");
    const Sprite* quarters = SpriteLibrary::Shared().Add(
        "test/sdl_quarters", R"(<svg width="900" height="832">
            <rect width="450" height="416" fill="#ff0000"/><rect x="450" width="450" height="416" fill="#00ff00"/>
            <rect y="416" width="450" height="416" fill="#0000ff"/>
            <rect x="450" y="416" width="450" height="416" fill="#ffff00"/></svg>)");
    backend->SetRenderTarget(NoTexture);
    backend->Clear(Color::Black());
    const TextureId t = backend->SpriteTexture(*quarters, {900, 832});
    const RenderVertex quad[4] = {{{90, 654}, Color::White(), {0, 1}},
                                  {{990, 654}, Color::White(), {1, 1}},
                                  {{990, 1486}, Color::White(), {1, 0}},
                                  {{90, 1486}, Color::White(), {0, 0}}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    // Opaque, so it is one draw (not split around an opaque core) as a text's is.
    backend->DrawGeometry(t, quad, indices, BlendMode::Opaque);
    std::vector<std::uint8_t> screen;
    glm::ivec2 size(0);
    ASSERT_TRUE(backend->ReadScreen(screen, size));
    ASSERT_EQ(size, glm::ivec2(1080, 1920));
    const auto at = [&](int x, int y) {
        const std::size_t i = (static_cast<std::size_t>(y) * 1080 + static_cast<std::size_t>(x)) * 4;
        return std::array<int, 3>{screen[i], screen[i + 1], screen[i + 2]};
    };
    // The picture's top is 1920 - 1486 = 434 rows down; each quarter is 450 x 416.
    struct Spot {
        int x, y;
        std::array<int, 3> rgb;
    };
    for (const Spot& spot : {Spot{315, 642, {255, 0, 0}}, Spot{765, 642, {0, 255, 0}}, Spot{315, 1058, {0, 0, 255}},
                             Spot{765, 1058, {255, 255, 0}}, Spot{95, 440, {255, 0, 0}}, Spot{985, 1260, {255, 255, 0}},
                             Spot{60, 960, {0, 0, 0}}, Spot{1020, 960, {0, 0, 0}}, Spot{540, 400, {0, 0, 0}}}) {
        EXPECT_EQ(at(spot.x, spot.y), spot.rgb) << "at " << spot.x << ", " << spot.y;
    }
    backend->Present();
    backend.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

struct ToggleCase {
    const char* name;
    Uint32 type;
    SDL_Scancode code;
    Uint16 mod;
    Uint8 repeat;
    bool toggles;
};

class FullscreenKeys : public ::testing::TestWithParam<ToggleCase> {};

TEST_P(FullscreenKeys, F11AndAltEnterToggleFullscreen) {
    SDL_Event e{};
    e.type = GetParam().type;
    e.key.type = GetParam().type;
    e.key.keysym.scancode = GetParam().code;
    e.key.keysym.mod = GetParam().mod;
    e.key.repeat = GetParam().repeat;
    EXPECT_EQ(SdlRenderBackend::IsFullscreenToggle(e.key), GetParam().toggles);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, FullscreenKeys,
    ::testing::Values(ToggleCase{"F11", SDL_KEYDOWN, SDL_SCANCODE_F11, KMOD_NONE, 0, true},
                      ToggleCase{"AltEnter", SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_LALT, 0, true},
                      ToggleCase{"RightAltKeypadEnter", SDL_KEYDOWN, SDL_SCANCODE_KP_ENTER, KMOD_RALT, 0, true},
                      ToggleCase{"EnterAlone", SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_NONE, 0, false},
                      ToggleCase{"HeldF11Repeats", SDL_KEYDOWN, SDL_SCANCODE_F11, KMOD_NONE, 1, false},
                      ToggleCase{"F11GoingUp", SDL_KEYUP, SDL_SCANCODE_F11, KMOD_NONE, 0, false}),
    [](const ::testing::TestParamInfo<ToggleCase>& info) { return std::string(info.param.name); });

} // namespace
