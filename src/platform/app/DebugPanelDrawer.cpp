/*
 * Draws the switched-on panels over the frame. DrawScreen refills the two lists through Refresh
 * when they are stale, but redoes the layout on each drawing, so it follows a resized window at
 * once. Place stacks one side's panels, and PlacePanel measures and positions each of them,
 * filling shared buffers instead of drawing. Backgrounds are drawn before texts, so no panel's
 * background covers a text. Y grows upwards, so moving down the screen means subtracting.
 */
#include "platform/app/DebugPanelDrawer.hpp"

#include <algorithm>
#include <cmath>

#include "platform/app/FrameTimings.hpp"

namespace {

constexpr Color Background{0.0f, 0.0f, 0.0f, 0.75f};
constexpr Color TitleColor{1.0f, 0.84f, 0.35f, 1.0f};
constexpr Color NormalColor{0.95f, 0.95f, 0.95f, 1.0f};
constexpr Color HeaderColor{0.62f, 0.66f, 0.75f, 1.0f};
constexpr Color WarningColor{1.0f, 0.42f, 0.35f, 1.0f};
// Panels start this far below the top of the screen, clear of a HUD's top row.
constexpr float TopMarginOfHeight = 0.1f;
// A 60 Hz frame; a total over it is shown as a warning.
constexpr double FrameBudgetMs = 1000.0 / 60.0;

Color ColorOf(DebugPanel::CellStyle style) {
    switch (style) {
    case DebugPanel::CellStyle::Header: return HeaderColor;
    case DebugPanel::CellStyle::Warning: return WarningColor;
    case DebugPanel::CellStyle::Normal: break;
    }
    return NormalColor;
}

} // namespace

DebugPanelDrawer::DebugPanelDrawer(Scene& scene, const DebugSwitches& switches, const FrameTimings& timings,
                                   const std::vector<NamedSource>& sources)
    : scene(&scene), switches(&switches), timings(&timings), sources(&sources) {}

// Adds two cells per row, so the panel must have two columns. The warning compares the averaged
// total with the budget: 16.60 ms stays in the header colour and 16.70 ms turns to the warning
// colour, while one slow frame may not show.
void DebugPanelDrawer::FillTimings(DebugPanel& panel) const {
    for (std::size_t i = 0; i < FramePhaseCount; ++i) {
        const auto phase = static_cast<FramePhase>(i);
        panel.Add(FrameTimings::Name(phase));
        panel.Add(timings->AverageMs(phase), 2);
    }
    const double total = timings->AverageTotalMs();
    const auto style = total > FrameBudgetMs ? DebugPanel::CellStyle::Warning : DebugPanel::CellStyle::Header;
    panel.Add("total", style);
    panel.Add(total, 2, style);
}

void DebugPanelDrawer::Refresh() {
    left.Clear();
    right.Clear();
    for (const NamedSource& s : *sources) {
        if (switches->IsOn(s.debugSwitch)) s.source(*scene, left);
    }
    if (switches->IsOn(DebugSwitch::Timings)) {
        // The title is fixed so that its texture is made once.
        FillTimings(right.Add("frame ms, avg of 60", 2));
    }
    // DrawScreen compares the live switches with this copy, which is how a toggled switch forces a
    // refill before the counter runs out.
    shownSwitches = *switches;
    framesSinceRefresh = 0;
    filled = true;
}

TextureId DebugPanelDrawer::Text(RenderBackend& backend, std::string_view text, const Metrics& m, FontStyle style) {
    return backend.TextTexture(text, static_cast<int>(m.font), style);
}

// Stores the textures row by row, the order in which PlacePanel reads them back with a running
// index, so both loops must stay alike. Each column becomes as wide as its widest text.
void DebugPanelDrawer::MeasureCells(RenderBackend& backend, const DebugPanel& panel, const Metrics& m) {
    columnWidths.assign(static_cast<std::size_t>(panel.Columns()), 0.0f);
    cellTextures.clear();
    for (int r = 0; r < panel.Rows(); ++r) {
        for (int c = 0; c < panel.Columns(); ++c) {
            const TextureId t = Text(backend, panel.At(r, c).text, m, FontStyle::Regular);
            cellTextures.push_back(t);
            float& width = columnWidths[static_cast<std::size_t>(c)];
            width = std::max(width, static_cast<float>(backend.TextureSize(t).x));
        }
    }
}

float DebugPanelDrawer::PlacePanel(RenderBackend& backend, const DebugPanel& panel, bool rightSide, float top,
                                   const Metrics& m) {
    const TextureId title = Text(backend, panel.Title(), m, FontStyle::Bold);
    MeasureCells(backend, panel, m);
    // Gaps lie between columns, hence one fewer than the columns. With a 14 pixel font, columns of
    // 80 and 30 give 14 + 110 = 124, plus 7 of padding on both sides: 138 wide, unless the title
    // is wider.
    float contentWidth = m.gap * static_cast<float>(panel.Columns() - 1);
    for (float w : columnWidths) contentWidth += w;
    const float width =
        std::ceil(std::max(contentWidth, static_cast<float>(backend.TextureSize(title).x)) + 2.0f * m.padding);
    const float height = std::ceil(2.0f * m.padding + m.line * static_cast<float>(panel.Rows() + 1));
    const float x = rightSide ? std::floor(static_cast<float>(backend.OutputSize().x) - m.margin - width) : m.margin;
    backgrounds.AddRect({x, top - height, width, height}, Background);

    // Each text centred on its line (the title's is line 0), pixel-aligned so it stays crisp.
    const auto place = [&](TextureId t, float textX, int line, Color color) {
        if (t == NoTexture) return;
        const glm::vec2 size(backend.TextureSize(t));
        const float lineTop = top - m.padding - m.line * static_cast<float>(line);
        // The lower edge of the text: for a line top of 100, a line of 18 and a text 16 high it is
        // 100 - 17 = 83, which leaves one pixel above and one below.
        const float y = std::floor(lineTop - 0.5f * (m.line + size.y));
        texts.push_back({t, {std::floor(textX), y, size.x, size.y}, color});
    };
    place(title, x + m.padding, 0, TitleColor);
    std::size_t cellIndex = 0;
    for (int r = 0; r < panel.Rows(); ++r) {
        float columnX = x + m.padding;
        for (int c = 0; c < panel.Columns(); ++c) {
            const TextureId t = cellTextures[cellIndex++];
            const float columnWidth = columnWidths[static_cast<std::size_t>(c)];
            // Labels read from the left, numbers line up on the right.
            const float textX = c == 0 ? columnX : columnX + columnWidth - static_cast<float>(backend.TextureSize(t).x);
            place(t, textX, r + 1, ColorOf(panel.At(r, c).style));
            columnX += columnWidth + m.gap;
        }
    }
    return height;
}

// At 960 pixels high the first panel's top is at 864. A panel 194 high with a margin of 8 puts the
// next top at 662.
void DebugPanelDrawer::Place(RenderBackend& backend, const DebugPanelList& panels, bool rightSide, const Metrics& m) {
    float top = std::floor(static_cast<float>(backend.OutputSize().y) * (1.0f - TopMarginOfHeight));
    for (const DebugPanel& panel : panels.Panels()) top -= PlacePanel(backend, panel, rightSide, top, m) + m.margin;
}

bool DebugPanelDrawer::PanelsWanted() const {
    if (switches->IsOn(DebugSwitch::Timings)) return true;
    return std::any_of(sources->begin(), sources->end(),
                       [&](const NamedSource& s) { return switches->IsOn(s.debugSwitch); });
}

void DebugPanelDrawer::DrawScreen(RenderBackend& backend) {
    if (!PanelsWanted()) {
        // Without this, switching the same panels off and on again would match shownSwitches and
        // bring back the old numbers.
        filled = false;
        return;
    }
    // The counter advances only when the first two tests fail. Refresh sets it back to 0, so with
    // unchanged switches the next refill comes on the 15th drawing after it.
    if (!filled || *switches != shownSwitches || ++framesSinceRefresh >= RefreshFrames) Refresh();

    const float screenHeight = static_cast<float>(backend.OutputSize().y);
    // A height of 960 gives 14 and 1440 gives 21; 480 would give 7 and is raised to 10 to stay
    // legible.
    const float font = std::max(10.0f, std::round(BaseFontPixels * screenHeight / 960.0f));
    const Metrics m{font, std::round(font * 1.3f), std::round(font * 0.5f), font, std::round(font * 0.6f)};
    texts.clear();
    Place(backend, left, false, m);
    Place(backend, right, true, m);
    backgrounds.Draw(backend);
    for (const PlacedText& text : texts) {
        textQuad.AddRect(text.rect, text.color);
        textQuad.Draw(backend, text.texture);
    }
}
