#pragma once

#include <glm/glm.hpp>

#include "platform/render/RenderBackend.hpp"

// Where a text sits in its rectangle.
enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
};

// How an anchor places the lines of a multi-line block: by its column.
inline LineAlign LinesOf(TextAnchor anchor) {
    const int column = static_cast<int>(anchor) % 3;
    return column == 0 ? LineAlign::Left : column == 1 ? LineAlign::Center : LineAlign::Right;
}

// The lower-left corner of a block of `size` aligned by `anchor` in the rectangle from
// `min` to `max` (y up). Shared by Text and the overlay labels.
inline glm::vec2 AlignBlock(TextAnchor anchor, glm::vec2 min, glm::vec2 max, glm::vec2 size) {
    const int index = static_cast<int>(anchor);
    const float fx = static_cast<float>(index % 3) * 0.5f;      // 0 left, 0.5 centre, 1 right
    const float fy = 1.0f - static_cast<float>(index / 3) * 0.5f;  // 1 upper, 0.5 middle, 0 lower
    return {min.x + (max.x - min.x - size.x) * fx, min.y + (max.y - min.y - size.y) * fy};
}
