/*
 * Makes the HUD's pictures and labels as children of a given parent, with touches off so that
 * input passes through them. The makers set looks only and leave the new rectangle where it is, so
 * a caller goes on to Place it or stretch it over its parent.
 */
#include "scenes/HudParts.hpp"

#include "platform/core/Scene.hpp"
#include "platform/render/SpriteLibrary.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/InterfaceKit.hpp"

namespace HudParts {

Image* AddImage(Scene& scene, Transform& parent, const std::string& name, const std::string& sprite) {
    GameObject* object = scene.CreateGameObject(name, &parent);
    RectTransform::Of(*object);
    auto* image = object->AddComponent<Image>();
    if (!sprite.empty()) image->SetSprite(SpriteLibrary::Shared().Get(sprite));
    image->SetRaycastTarget(false);
    return image;
}

// Both anchors are one point, so the size stays fixed whatever the parent's. With anchor and pivot
// at {1, 1}, position {-195, -58} and size {420, 104} span 195 to 615 units in from the parent's
// right edge.
void Place(RectTransform& rect, glm::vec2 anchor, glm::vec2 pivot, glm::vec2 position, glm::vec2 size) {
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(pivot);
    rect.SetSize(size);
    rect.SetAnchoredPosition(position);
}

void Place(Image& image, glm::vec2 anchor, glm::vec2 pivot, glm::vec2 position, glm::vec2 size) {
    Place(*image.GetRectTransform(), anchor, pivot, position, size);
}

Text* AddText(Scene& scene, Transform& parent, const std::string& name, int fontSize, Color color) {
    GameObject* object = scene.CreateGameObject(name, &parent);
    RectTransform::Of(*object);
    auto* text = object->AddComponent<Text>();
    text->SetFontSize(fontSize);
    text->SetBold(true);
    text->SetColor(color);
    text->SetRaycastTarget(false);
    // One line, made smaller when a long number or translation would overflow its box.
    text->SetWrap(false);
    // Shrinking stops at 46, so a label asked for at 56 can lose 10 at most.
    text->SetShrinkToFit(true);
    text->SetMinFontSize(InterfaceKit::SmallestFontSize);
    // Drawn over the tunnel, light and dark: a dark rim keeps it readable on both.
    text->SetOutlined(true);
    return text;
}

} // namespace HudParts
