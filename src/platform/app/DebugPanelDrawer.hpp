#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/app/DebugPanelList.hpp"
#include "platform/app/DebugSwitches.hpp"
#include "platform/render/QuadBatch.hpp"
#include "platform/render/ScreenDrawer.hpp"

class FrameTimings;
class Scene;

// The developer overlay's text panels, on top of everything: the panels of the
// registered sources whose switch is on (pool fill, "pools", F2) stacked down the left
// side, and the frame timings ("timings", F3) at the top right. The panels are refilled
// every RefreshFrames drawn frames (and at once when a switch changes), so the numbers
// stay readable and the text textures are not remade every frame.
class DebugPanelDrawer : public ScreenDrawer {
public:
    static constexpr int RefreshFrames = 15;
    // Font size at a screen 960 pixels high; it follows the screen's height.
    static constexpr int BaseFontPixels = 14;
    static constexpr int DrawOrder = (1 << 30) + 1;  // above the Overlay's labels

    // Fills panels for one switch; given the scene the overlay belongs to.
    using Source = std::function<void(Scene&, DebugPanelList&)>;
    struct NamedSource {
        std::string name;
        DebugSwitch debugSwitch;
        Source source;
    };

    DebugPanelDrawer(Scene& scene, const DebugSwitches& switches, const FrameTimings& timings,
                     const std::vector<NamedSource>& sources);

    // Refills both lists from the sources and the timings now.
    void Refresh();
    // Left: the sources' panels; right: the timings panel.
    const DebugPanelList& LeftPanels() const { return left; }
    const DebugPanelList& RightPanels() const { return right; }

    int ScreenDrawOrder() const override { return DrawOrder; }
    void DrawScreen(RenderBackend& backend) override;

private:
    struct Metrics {
        float font, line, padding, gap, margin;
    };
    struct PlacedText {
        TextureId texture;
        Rect rect;
        Color color;
    };
    bool PanelsWanted() const;
    void FillTimings(DebugPanel& panel) const;
    // Lays one side's panels out from the top margin down, gathering backgrounds and texts.
    void Place(RenderBackend& backend, const DebugPanelList& panels, bool rightSide, const Metrics& m);
    // One panel with its top edge at `top`; returns its height.
    float PlacePanel(RenderBackend& backend, const DebugPanel& panel, bool rightSide, float top, const Metrics& m);
    // The cells' textures (cellTextures, row by row) and the columns' widths.
    void MeasureCells(RenderBackend& backend, const DebugPanel& panel, const Metrics& m);
    TextureId Text(RenderBackend& backend, std::string_view text, const Metrics& m, FontStyle style);

    Scene* scene;
    const DebugSwitches* switches;
    const FrameTimings* timings;
    const std::vector<NamedSource>* sources;
    DebugPanelList left, right;
    DebugSwitches shownSwitches;
    int framesSinceRefresh = 0;
    bool filled = false;
    // Drawing buffers, kept between frames.
    std::vector<float> columnWidths;
    std::vector<TextureId> cellTextures;
    std::vector<PlacedText> texts;
    QuadBatch backgrounds;
    QuadBatch textQuad;
};
