#pragma once

#include <vector>

#include "platform/render/RenderBackend.hpp"

// A component that draws sprites some other way than a SpriteRenderer (the UI canvas)
// lists them here, shown now or not, so SpriteWarmup can rasterise them ahead of
// their first draw. Called on active and inactive objects alike.
class SpriteRasterSource {
public:
    virtual ~SpriteRasterSource() = default;
    virtual void ListRasters(std::vector<SpriteRasterRequest>& out) = 0;
    // Makes, with the sprites, the text textures its labels will need once shown (the
    // glyphs of labels drawn glyph by glyph), so a number that first counts in play
    // makes none then.
    virtual void PrepareTexts(RenderBackend& /*backend*/) {}
};
