// One frame of the world as the game draws it: two full-screen backdrop layers, 300
// rotated sprites and 20 texts, at 540 x 960 and 1080 x 1920, through SdlRenderBackend
// on the renderer available here (SDL's offscreen driver with Mesa's GL when no display
// is set). The same quads drawn by a bare SDL loop on the same renderer, with the same
// textures (one per sprite and raster size, as ours), give the limit. The two loops
// alternate frame by frame in one run, so a machine busy with other work slows both
// alike: "vs_bare" is our time over the bare loop's (goal <= 1.2), "budget" our share
// of the 16.7 ms frame. Every frame ends with a one-pixel read-back, so the GPU work
// (llvmpipe here) is inside the measured time for both.
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>
#include <benchmark/benchmark.h>

#include "AllocationCounter.hpp"
#include "BenchGame.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Screen.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/FontLibrary.hpp"
#include "platform/render/RenderWorld.hpp"
#include "platform/render/SceneRenderer.hpp"
#include "platform/render/ScreenDrawer.hpp"
#include "platform/render/SdlRenderBackend.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/render/SpriteLibrary.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int SpriteCount = 300;
constexpr int TextCount = 20;
// In world units: 960 pixels of screen height give 96 pixels a unit, and 1920 give 192. The camera
// and the bare loop both take their scale from it, so the two loops cover the same pixels.
constexpr float ViewHeight = 10.0f;

// The layer is slightly transparent (opacity 0.8), so drawing it has to blend with what lies below
// instead of just overwriting it.
const Sprite* LayerSprite(const char* key, const char* colour) {
    return SpriteLibrary::Shared().Add(
        key, std::string(R"(<svg width="100" height="178"><rect width="100" height="178" fill=")") + colour +
                 R"(" opacity="0.8"/></svg>)");
}

std::vector<const Sprite*> ItemSprites() {
    std::vector<const Sprite*> out;
    for (const char* name : {"rose_Red", "rose_Blue", "card_Hearts", "card_Spades", "bonus_Clock", "bonus_Heart"}) {
        // A picture that does not load is left out, so the random pick in Layout runs over the
        // loaded ones.
        if (const Sprite* s = SpriteLibrary::Shared().Get(std::string("sprites/items/") + name + ".svg")) out.push_back(s);
    }
    return out;
}

// One quad in world units, y up, with the angle in degrees. The scene turns it into a GameObject
// and BareLoop into vertices, so a field added here has to be handled in both.
struct Placement {
    const Sprite* sprite;
    glm::vec2 position;
    float angle;
    float scale;
};

// The same layout for both loops: layers first, then the sprites in a seeded order.
std::vector<Placement> Layout(float viewWidth) {
    // The fixed seed gives every run the same layout. The draws below come in the order sprite, x,
    // y, angle, scale, as a braced list is evaluated left to right; one more draw or another order
    // changes every later placement.
    Random::Seed(7);
    std::vector<Placement> out;
    // 10 / 1.78 is about 5.62, which brings a picture 1.78 units tall to the full height of the
    // view.
    const float layerScale = ViewHeight / 1.78f;
    out.push_back({LayerSprite("bench/layer0", "#403060"), {0, 0}, 0, layerScale});
    out.push_back({LayerSprite("bench/layer1", "#605040"), {0, 0}, 0, layerScale});
    const auto items = ItemSprites();
    for (int i = 0; i < SpriteCount; ++i) {
        out.push_back({items[static_cast<std::size_t>(Random::Range(0, static_cast<int>(items.size())))],
                       {Random::Range(-viewWidth / 2, viewWidth / 2), Random::Range(-5.0f, 5.0f)},
                       Random::Range(0.0f, 360.0f), Random::Range(0.5f, 1.0f)});
    }
    return out;
}

// Shared by both loops so that they draw the same strings: 0 gives "Score 1000" and 19 gives
// "Score 1703". The strings all differ, so no two texts can share a texture.
std::string TextOf(int i) { return "Score " + std::to_string(1000 + i * 37); }

// Draws the 20 texts in screen pixels, as the UI canvas would.
class TextDrawer : public ScreenDrawer {
public:
    void DrawScreen(RenderBackend& backend) override {
        static constexpr int indices[6] = {0, 1, 2, 0, 2, 3};
        for (int i = 0; i < TextCount; ++i) {
            const TextureId t = backend.TextTexture(texts[static_cast<std::size_t>(i)], 40);
            const glm::vec2 size(backend.TextureSize(t));
            // Two columns 300 pixels apart and rows 60 apart, counted from the bottom: text 5 is
            // in column 1, row 2, so at (320, 160). The quad's lower edge takes v = 1, the last
            // row of the picture.
            const glm::vec2 at(20.0f + static_cast<float>(i % 2) * 300.0f, 40.0f + static_cast<float>(i / 2) * 60.0f);
            const RenderVertex quad[4] = {{at, Color::White(), {0, 1}},
                                          {at + glm::vec2(size.x, 0), Color::White(), {1, 1}},
                                          {at + size, Color::White(), {1, 0}},
                                          {at + glm::vec2(0, size.y), Color::White(), {0, 0}}};
            backend.DrawGeometry(t, quad, indices);
        }
    }
    std::vector<std::string> texts;
};

// SDL queues draw commands, and reading a pixel makes it send them and wait for the result. It has
// to come before the present, while the frame just drawn is still the one to read. The 4 is the
// pitch in bytes of a single ARGB pixel.
void Sync(SDL_Renderer* renderer) {
    Uint32 pixel = 0;
    const SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
}

// The limit: the same quads and textures, one SDL_RenderGeometry per quad.
class BareLoop {
public:
    // Does all rasterising up front, so that Frame only draws. The renderer is borrowed and must
    // outlive this object, whose destructor still frees textures made from it.
    BareLoop(SDL_Renderer* renderer, const std::vector<Placement>& layout, glm::ivec2 screen)
        : renderer(renderer), layout(layout), screen(screen) {
        const float ppu = static_cast<float>(screen.y) / ViewHeight;
        // Ours rasterises each sprite once per size bucket and shares the texture; so does this.
        std::map<std::pair<const Sprite*, std::pair<int, int>>, SDL_Texture*> shared;
        for (const Placement& p : layout) {
            const glm::vec2 px = p.sprite->NativeSize() * p.scale * ppu;
            const glm::ivec2 size = RenderBackend::SpriteBucket(
                p.sprite->SvgSize(), {static_cast<int>(std::ceil(px.x)), static_cast<int>(std::ceil(px.y))});
            // The lookup inserts a null for a new pair of sprite and size, and the reference lets
            // the next line fill that entry in place. A later placement with the same pair finds
            // the texture ready.
            SDL_Texture*& texture = shared[{p.sprite, {size.x, size.y}}];
            if (!texture) texture = Rasterise(*p.sprite, size);
            textures.push_back(texture);
        }
        // The per-placement list repeats shared textures, so the destructor works from this one,
        // where each appears once; going through the other would destroy some twice.
        for (const auto& entry : shared) owned.push_back(entry.second);
        // SDL_ttf must be initialised by now. The size of 40 matches the one TextDrawer asks for,
        // which keeps the text quads of both loops equally large.
        TTF_Font* font = TTF_OpenFont(FontLibrary::FindFontFile(FontStyle::Regular).c_str(), 40);
        for (int i = 0; i < TextCount; ++i) {
            SDL_Surface* s = TTF_RenderUTF8_Blended(font, TextOf(i).c_str(), SDL_Color{255, 255, 255, 255});
            texts.push_back(SDL_CreateTextureFromSurface(renderer, s));
            // Frame needs the size for its target rectangle, and the surface that holds it is
            // freed on the next line.
            textSizes.push_back({s->w, s->h});
            SDL_FreeSurface(s);
        }
        TTF_CloseFont(font);
    }
    ~BareLoop() {
        for (SDL_Texture* t : owned) SDL_DestroyTexture(t);
        for (SDL_Texture* t : texts) SDL_DestroyTexture(t);
    }
    int TextureCount() const { return static_cast<int>(owned.size()); }
    void Frame() {
        // The same colour as the camera's background in BM_RenderFrame.
        SDL_SetRenderDrawColor(renderer, 20, 10, 30, 255);
        SDL_RenderClear(renderer);
        const float ppu = static_cast<float>(screen.y) / ViewHeight;
        const glm::vec2 centre(screen / 2);
        static constexpr int indices[6] = {0, 1, 2, 0, 2, 3};
        for (std::size_t i = 0; i < layout.size(); ++i) {
            const Placement& p = layout[i];
            const glm::vec2 half = p.sprite->NativeSize() * p.scale * ppu * 0.5f;
            const float c = std::cos(glm::radians(p.angle)), s = std::sin(glm::radians(p.angle));
            // World y points up and SDL's down, hence the minus. At 540 x 960 the centre is (270,
            // 480) and a unit is 96 pixels, so position (1, 2) lands at (366, 288).
            const glm::vec2 at = centre + glm::vec2(p.position.x, -p.position.y) * ppu;
            const glm::vec2 corners[4] = {{-half.x, half.y}, {half.x, half.y}, {half.x, -half.y}, {-half.x, -half.y}};
            const glm::vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
            SDL_Vertex v[4];
            for (int k = 0; k < 4; ++k) {
                // With y pointing down, these signs turn a positive angle counter-clockwise on the
                // screen, as in the y-up world: at 90 degrees the offset (1, 0) becomes (0, -1),
                // straight up.
                const glm::vec2 r(corners[k].x * c + corners[k].y * s, -corners[k].x * s + corners[k].y * c);
                v[k] = {{at.x + r.x, at.y + r.y}, {255, 255, 255, 255}, {uvs[k].x, uvs[k].y}};
            }
            SDL_RenderGeometry(renderer, textures[i], v, 4, indices, 6);
        }
        for (int i = 0; i < TextCount; ++i) {
            // TextDrawer's place counted from the top: SDL wants the upper edge, so the text's own
            // height comes off too. At 960 high, text 5 has its lower edge at 960 - 40 - 120 =
            // 800, which is 160 from the bottom.
            const SDL_Rect r{20 + (i % 2) * 300, screen.y - 40 - (i / 2) * 60 - textSizes[static_cast<std::size_t>(i)].y,
                             textSizes[static_cast<std::size_t>(i)].x, textSizes[static_cast<std::size_t>(i)].y};
            SDL_RenderCopy(renderer, texts[static_cast<std::size_t>(i)], nullptr, &r);
        }
        Sync(renderer);
        SDL_RenderPresent(renderer);
    }

private:
    SDL_Texture* Rasterise(const Sprite& sprite, glm::ivec2 size) {
        // SDL reads straight from the sprite's text without copying it, so the text must stay
        // alive until the picture is loaded. The loader leaves the stream open, hence the close
        // below.
        SDL_RWops* rw = SDL_RWFromConstMem(sprite.SvgText().data(), static_cast<int>(sprite.SvgText().size()));
        SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, size.x, size.y);
        SDL_RWclose(rw);
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, s);
        // Without blending, the transparent parts around a picture would overwrite what is below,
        // and the loop would do less work than ours.
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_FreeSurface(s);
        return texture;
    }

    SDL_Renderer* renderer;
    std::vector<Placement> layout;
    glm::ivec2 screen;
    std::vector<SDL_Texture*> textures;  // per placement, shared between placements
    std::vector<SDL_Texture*> owned;
    std::vector<SDL_Texture*> texts;
    std::vector<glm::ivec2> textSizes;
};

// Takes the callable by its own type, not as a std::function, whose possible allocation would be
// counted in "allocs/frame".
double MillisecondsOf(const auto& frame) {
    const auto start = Clock::now();
    frame();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void BM_RenderFrame(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    Log::SetConsole(false);
    auto backend = OpenSdlBackend(w, h);
    if (!backend) {
        state.SkipWithError("no video driver or renderer");
        return;
    }
    // The inner block ends before the backend is deactivated and destroyed, so the scene, the
    // renderer and the bare loop's textures go while the SDL renderer still exists.
    RenderBackend::SetActive(backend.get());
    {
        Scene scene;
        GameObject* cam = scene.CreateGameObject("Main Camera");
        cam->SetTag("MainCamera");
        auto* camera = cam->AddComponent<Camera>();
        // The orthographic size is half the view's height. It has to be set before Layout, which
        // spreads the sprites over the width that follows from it.
        camera->SetOrthographicSize(ViewHeight / 2);
        camera->SetBackgroundColor(Color::FromBytes(20, 10, 30));
        const auto layout = Layout(camera->ViewSize().x);
        for (std::size_t i = 0; i < layout.size(); ++i) {
            const Placement& p = layout[i];
            GameObject* o = scene.CreateGameObject("s");
            o->GetTransform().SetLocalPosition({p.position, 0});
            // Degrees about z, the same angle the bare loop converts to radians itself.
            o->GetTransform().SetLocalEulerAngles({0, 0, p.angle});
            o->GetTransform().SetLocalScale(glm::vec3(p.scale));
            o->AddComponent<SpriteRenderer>()->SetSprite(p.sprite);
        }
        TextDrawer texts;
        for (int i = 0; i < TextCount; ++i) texts.texts.push_back(TextOf(i));
        scene.Service<RenderWorld>().AddScreenDrawer(&texts);

        SceneRenderer renderer;
        auto ours = [&] {
            renderer.Render(scene, *backend);
            Sync(backend->Renderer());
            backend->Present();
        };
        for (int i = 0; i < 10; ++i) ours();  // rasterise and warm up
        BareLoop bare(backend->Renderer(), layout, backend->OutputSize());
        for (int i = 0; i < 10; ++i) bare.Frame();

        // Each iteration is one frame of ours, then one of the bare loop's.
        double oursMs = 0.0, bareMs = 0.0;
        std::uint64_t allocations = 0;
        for (auto _ : state) {
            // The count closes right after our frame, so allocations made by the bare loop stay
            // out of it.
            const auto before = AllocationCounter::Count();
            const double ms = MillisecondsOf(ours);
            allocations += AllocationCounter::Count() - before;
            oursMs += ms;
            bareMs += MillisecondsOf([&] { bare.Frame(); });
            // Google Benchmark wants seconds. Only our frame is reported, so the bare frame
            // lengthens the run but not the result or the time counted towards MinTime.
            state.SetIterationTime(ms / 1000.0);
        }
        const auto frames = static_cast<double>(state.iterations());
        state.counters["allocs/frame"] = static_cast<double>(allocations) / frames;
        state.counters["ms"] = oursMs / frames;
        state.counters["bare_ms"] = bareMs / frames;
        // A ratio of the two totals, not a mean of per-frame ratios, so one odd frame weighs
        // little: 600 ms against 500 ms gives 1.2.
        state.counters["vs_bare"] = oursMs / bareMs;
        state.counters["budget"] = oursMs / frames / (1000.0 / 60.0);
        state.counters["draw_calls"] = renderer.WorldDrawCalls();
        // Counts the distinct sprite and layer textures of the bare loop; its 20 text textures are
        // not included.
        state.counters["textures"] = bare.TextureCount();
        state.SetLabel(backend->DriverName());
        // The scene was handed a plain pointer to texts, which is declared after it and so
        // destroyed first; it must be taken out before the block ends.
        scene.Service<RenderWorld>().RemoveScreenDrawer(&texts);
    }
    RenderBackend::SetActive(nullptr);
}
// The second size has four times the pixels for the same number of quads, so comparing the two
// separates the cost of filling from the cost per quad. UseManualTime makes SetIterationTime
// count.
BENCHMARK(BM_RenderFrame)
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

} // namespace
