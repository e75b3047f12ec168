#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Rect.hpp"
#include "platform/core/Scene.hpp"
#include "platform/render/Color.hpp"
#include "platform/render/ScreenDrawer.hpp"
#include "platform/ui/TextAnchor.hpp"

// Style of an overlay label; size in screen pixels.
struct LabelStyle {
    int size = 32;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool bold = false;
    Color color = Color::White();
    // Wrap at the rectangle's width.
    bool wrap = true;
};

// Immediate-mode text over everything (debug read-outs, developer switches, status
// lines): call Label every game frame the text should show; labels are collected during
// the frame and drawn after every canvas. Only the labels of the latest game frame are
// drawn: when several game frames run before one presented frame, the labels show once,
// and a label that is no longer issued disappears.
// One per scene: scene.Service<Overlay>(), or the static Label for the current scene.
class Overlay : public SceneService, public ScreenDrawer {
public:
    static constexpr int DrawOrder = 1 << 30;

    explicit Overlay(Scene& scene);

    // Adds a label to the current scene's overlay (nothing without a current scene).
    // rect: screen pixels, origin bottom-left.
    static void Label(const Rect& rect, std::string_view text, const LabelStyle& style = {});
    void Add(const Rect& rect, std::string_view text, const LabelStyle& style);

    // Labels of the latest game frame.
    std::size_t Count() const { return labels.size(); }
    std::string_view TextOf(std::size_t index) const;

    int ScreenDrawOrder() const override { return DrawOrder; }
    void DrawScreen(RenderBackend& backend) override;

private:
    struct Entry {
        Rect rect;
        std::size_t offset, length;
        LabelStyle style;
    };
    void DropStale();

    // All label texts in one buffer: steady frames allocate nothing.
    std::string texts;
    std::vector<Entry> labels;
    std::int64_t frame = -1;
};
