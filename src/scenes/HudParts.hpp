#pragma once

#include <string>

#include <glm/glm.hpp>

#include "platform/render/Color.hpp"

class Image;
class RectTransform;
class Scene;
class Text;
class Transform;

// Small builders of HUD elements (reference units of the 1080 x 1920 canvas).
namespace HudParts {

// An image of the sprite (none: a flat colour), not taking touches.
Image* AddImage(Scene& scene, Transform& parent, const std::string& name, const std::string& sprite);
void Place(RectTransform& rect, glm::vec2 anchor, glm::vec2 pivot, glm::vec2 position, glm::vec2 size);
void Place(Image& image, glm::vec2 anchor, glm::vec2 pivot, glm::vec2 position, glm::vec2 size);
// A bold one-line label in its own new rectangle, shrunk to fit it, not taking touches.
Text* AddText(Scene& scene, Transform& parent, const std::string& name, int fontSize, Color color);

} // namespace HudParts
