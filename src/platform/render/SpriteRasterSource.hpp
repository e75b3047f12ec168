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
};
