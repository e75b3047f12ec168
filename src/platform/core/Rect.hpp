#pragma once

#include <glm/glm.hpp>

// An axis-aligned rectangle: x, y is the lower-left corner (y up), in whatever units
// its user works in (world units, or screen pixels with the origin at the bottom-left).
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    float XMin() const { return x; }
    float YMin() const { return y; }
    float XMax() const { return x + width; }
    float YMax() const { return y + height; }
    glm::vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    glm::vec2 Size() const { return {width, height}; }
    bool Contains(glm::vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    bool operator==(const Rect&) const = default;
};
