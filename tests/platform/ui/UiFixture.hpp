#pragma once

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "platform/input/Input.hpp"
#include "platform/render/NullRenderBackend.hpp"
#include "platform/render/RenderWorld.hpp"
#include "platform/render/ScreenDrawer.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/RectTransform.hpp"
#include "support/SceneFixture.hpp"

// The null backend, also keeping what was drawn and which text textures were asked for.
class RecordingBackend : public NullRenderBackend {
public:
    struct Draw {
        TextureId texture;
        std::vector<RenderVertex> vertices;
        std::vector<int> indices;
    };
    using TextKey = std::tuple<std::string, int, FontStyle, int>;

    void DrawGeometry(TextureId texture, std::span<const RenderVertex> v, std::span<const int> i,
                      BlendMode blend) override {
        NullRenderBackend::DrawGeometry(texture, v, i, blend);
        draws.push_back({texture, {v.begin(), v.end()}, {i.begin(), i.end()}});
    }
    TextureId TextTexture(std::string_view utf8, int pixelHeight, FontStyle style, int wrapWidth,
                          LineAlign lines) override {
        textKeys.insert({std::string(utf8), pixelHeight, style, wrapWidth});
        return NullRenderBackend::TextTexture(utf8, pixelHeight, style, wrapWidth, lines);
    }

    void HoldText(std::string_view utf8, int pixelHeight, FontStyle style, int wrapWidth, LineAlign lines) override {
        ++holds[{std::string(utf8), pixelHeight, style, wrapWidth}];
        NullRenderBackend::HoldText(utf8, pixelHeight, style, wrapWidth, lines);
    }
    void ReleaseText(std::string_view utf8, int pixelHeight, FontStyle style, int wrapWidth, LineAlign) override {
        --holds[{std::string(utf8), pixelHeight, style, wrapWidth}];
    }
    // The holds of each text key now (a key released as often as held shows 0).
    int HoldsNow() const {
        int total = 0;
        for (const auto& [key, count] : holds) total += count;
        return total;
    }

    glm::ivec2 MeasureText(std::string_view utf8, int pixelHeight, FontStyle style, int wrapWidth) override {
        ++measures;
        return NullRenderBackend::MeasureText(utf8, pixelHeight, style, wrapWidth);
    }

    std::vector<Draw> draws;
    std::set<TextKey> textKeys;
    std::map<TextKey, int> holds;
    int measures = 0;
};

// A scene with a canvas on a 1080 x 1920 screen, an event system, and helpers that build
// elements and drive input through the real Input frame API.
class UiFixture : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        Input::BeginFrame();
        canvasObject = Create("Canvas");
        canvas = canvasObject->AddComponent<Canvas>();
        events = Create("EventSystem")->AddComponent<EventSystem>();
    }

    // An element under `parent` (the canvas by default) laid out as given.
    GameObject* Element(const std::string& name, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot,
                        glm::vec2 anchoredPosition, glm::vec2 sizeDelta, GameObject* parent = nullptr) {
        GameObject* object = Create(name, &(parent ? parent : canvasObject)->GetTransform());
        RectTransform& rt = RectTransform::Of(*object);
        rt.SetAnchors(anchorMin, anchorMax);
        rt.SetPivot(pivot);
        rt.SetSizeDelta(sizeDelta);
        rt.SetAnchoredPosition(anchoredPosition);
        return object;
    }
    // A centred element of the given size at a position relative to the canvas centre.
    GameObject* Box(const std::string& name, glm::vec2 centre, glm::vec2 size, GameObject* parent = nullptr) {
        return Element(name, glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0.5f), centre, size, parent);
    }

    // One whole frame with the given input: Input::BeginFrame, the input, a game frame.
    template <class F>
    void Frame(F&& input) {
        Input::BeginFrame();
        input();
        Step();
    }
    void Frame() {
        Frame([] {});
    }
    // A tap at a screen point: down in one frame, up in the next.
    void Tap(glm::vec2 point, int finger = 0) {
        Frame([&] { Input::TouchDown(finger, point); });
        Frame([&] { Input::TouchUp(finger, point); });
    }

    // Draws every screen drawer of the scene, as the scene renderer does after the world.
    void DrawScreen() {
        backend.draws.clear();
        for (ScreenDrawer* drawer : scene->Service<RenderWorld>().SortedScreenDrawers()) drawer->DrawScreen(backend);
    }

    RecordingBackend backend;
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
    EventSystem* events = nullptr;
};

// Screen centre of the 1080 x 1920 test screen.
inline constexpr glm::vec2 ScreenCentre{540.0f, 960.0f};
