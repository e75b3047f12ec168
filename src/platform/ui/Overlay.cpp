/*
 * Collects text labels during a game frame and draws each as a textured quad, in the order issued.
 * Label passes to the current scene's overlay, Add stores the text in a shared buffer, and
 * DrawScreen reads it back through TextOf. Add and DrawScreen both call DropStale first, so the
 * first of them to run in a new game frame empties the buffer and the entries together.
 */
#include "platform/ui/Overlay.hpp"

#include <array>

#include "platform/core/Time.hpp"
#include "platform/render/RenderBackend.hpp"
#include "platform/render/RenderWorld.hpp"

Overlay::Overlay(Scene& scene) {
    // RenderWorld outlives no drawer's use of it: both go with the scene, and nothing
    // draws during teardown, so the overlay does not unregister itself.
    scene.Service<RenderWorld>().AddScreenDrawer(this);
    texts.reserve(1024);
    labels.reserve(32);
}

void Overlay::Label(const Rect& rect, std::string_view text, const LabelStyle& style) {
    if (Scene* scene = Scene::Current()) scene->Service<Overlay>().Add(rect, text, style);
}

void Overlay::DropStale() {
    if (frame == Time::FrameCount()) return;
    frame = Time::FrameCount();
    texts.clear();
    labels.clear();
}

void Overlay::Add(const Rect& rect, std::string_view text, const LabelStyle& style) {
    DropStale();
    // The offset is the buffer's length before the append, so this line must come first: after
    // "ab", the label "cde" gets offset 2 and length 3.
    labels.push_back({rect, texts.size(), text.size(), style});
    texts.append(text);
}

// The view points into the shared buffer, so it holds only until the next Add or DropStale. An
// index out of range throws.
std::string_view Overlay::TextOf(std::size_t index) const {
    const Entry& e = labels.at(index);
    return std::string_view(texts).substr(e.offset, e.length);
}

void Overlay::DrawScreen(RenderBackend& backend) {
    static constexpr std::array<int, 6> quadIndices{0, 1, 2, 0, 2, 3};
    // Labels of an earlier game frame that were not issued again are gone.
    DropStale();
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const Entry& e = labels[i];
        const std::string_view text = TextOf(i);
        const int wrapWidth = e.style.wrap ? static_cast<int>(e.rect.width) : 0;
        const TextureId texture = backend.TextTexture(
            text, e.style.size, e.style.bold ? FontStyle::Bold : FontStyle::Regular, std::max(0, wrapWidth),
            LinesOf(e.style.alignment));
        if (texture == NoTexture) continue;
        // The quad takes the texture's own size, so text is drawn at one texel per pixel and may
        // extend past the rectangle.
        const glm::vec2 size(backend.TextureSize(texture));
        const glm::vec2 min = AlignBlock(e.style.alignment, {e.rect.XMin(), e.rect.YMin()},
                                         {e.rect.XMax(), e.rect.YMax()}, size);
        const glm::vec2 max = min + size;
        const std::array<RenderVertex, 4> quad{RenderVertex{{min.x, min.y}, e.style.color, {0.0f, 1.0f}},
                                               RenderVertex{{max.x, min.y}, e.style.color, {1.0f, 1.0f}},
                                               RenderVertex{{max.x, max.y}, e.style.color, {1.0f, 0.0f}},
                                               RenderVertex{{min.x, max.y}, e.style.color, {0.0f, 0.0f}}};
        backend.DrawGeometry(texture, quad, quadIndices, BlendMode::Alpha);
    }
}
