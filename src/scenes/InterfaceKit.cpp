#include "scenes/InterfaceKit.hpp"

#include <array>

#include "foundation/StringExtensions.hpp"
#include "platform/core/Scene.hpp"
#include "platform/render/SpriteLibrary.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/LocalizedText.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

RectTransform& InterfaceKit::Element(Transform& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                                     glm::vec2 size) const {
    RectTransform& rect = RectTransform::Of(*scene.CreateGameObject(name, &parent));
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSize(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

RectTransform& InterfaceKit::Layer(Transform& parent, const std::string& name) const {
    RectTransform& rect = RectTransform::Of(*scene.CreateGameObject(name, &parent));
    rect.Stretch();
    return rect;
}

Image* InterfaceKit::Picture(RectTransform& rect, const Sprite* sprite, Color color) const {
    auto* image = rect.GetGameObject().AddComponent<Image>();
    image->SetSprite(sprite);
    image->SetColor(color);
    image->SetRaycastTarget(false);
    return image;
}

Image* InterfaceKit::Picture(RectTransform& rect, const std::string& sprite) const {
    return Picture(rect, SpriteLibrary::Shared().Get(sprite));
}

Image* InterfaceKit::MenuBackdrop(Transform& parent) const {
    Image* backdrop = Picture(Layer(parent, "Backdrop"), "sprites/ui/background_menu.svg");
    // Gradients and soft rings over the whole screen, held all through play: three
    // quarters of a texel a pixel look the same (its few outlined cards hardly soften)
    // at a little over half the memory (9 MB at 1080 x 1920).
    backdrop->SetRasterScale(0.75f);
    return backdrop;
}

Text* InterfaceKit::Label(RectTransform& rect, std::string text, int fontSize, Color color, bool bold) const {
    auto* label = rect.GetGameObject().AddComponent<Text>();
    label->SetText(std::move(text));
    label->SetFontSize(fontSize);
    label->SetColor(color);
    label->SetBold(bold);
    label->SetRaycastTarget(false);
    // Every language's text stays inside the label's box, long German words included.
    label->SetShrinkToFit(true);
    label->SetMinFontSize(SmallestFontSize);
    return label;
}

Text* InterfaceKit::LocalizedLabel(RectTransform& rect, const std::string& key, int fontSize, Color color,
                                   bool bold) const {
    Text* label = Label(rect, StringExtensions::Localize(key), fontSize, color, bold);
    rect.GetGameObject().AddComponent<LocalizedText>()->SetKey(key);
    return label;
}

Button* InterfaceKit::FacedButton(Transform& parent, const std::string& name, glm::vec2 position, glm::vec2 size,
                                  Text*& label, const std::string* captionKey, int fontSize) const {
    static constexpr std::array<const char*, 5> States{"normal", "highlighted", "pressed", "selected", "disabled"};
    RectTransform& rect = Element(parent, name, {0.5f, 0.5f}, position, size);
    Image* face = Picture(rect, "sprites/ui/button_normal.svg");
    face->SetRaycastTarget(true);
    auto* button = rect.GetGameObject().AddComponent<Button>();
    button->SetTargetGraphic(face);
    for (std::size_t s = 0; s < States.size(); ++s) {
        button->SetStateSprite(static_cast<Button::State>(s),
                               SpriteLibrary::Shared().Get(std::string("sprites/ui/button_") + States[s] + ".svg"));
    }
    // The caption keeps the face's rim clear: the same margins on every size.
    RectTransform& labelRect = Element(rect.GetTransform(), "Caption", {0.5f, 0.5f}, {0.0f, 8.0f * size.y / ButtonSize.y},
                                       size - glm::vec2(80.0f, 40.0f) * (size.y / ButtonSize.y));
    label = captionKey ? LocalizedLabel(labelRect, *captionKey, fontSize, Cream) : Label(labelRect, "", fontSize, Cream);
    // A caption is one line on its button, rimmed so it reads on every face the
    // button's states give it.
    label->SetWrap(false);
    label->SetOutlined(true);
    return button;
}

Button* InterfaceKit::TextButton(Transform& parent, const std::string& name, glm::vec2 position,
                                 const std::string& captionKey, Text** caption) const {
    Text* label = nullptr;
    if (!caption) return FacedButton(parent, name, position, ButtonSize, label, &captionKey, 60);
    Button* button = FacedButton(parent, name, position, ButtonSize, label, nullptr, 60);
    label->SetText(StringExtensions::Localize(captionKey));
    *caption = label;
    return button;
}

Button* InterfaceKit::ValueButton(Transform& parent, const std::string& name, glm::vec2 position, glm::vec2 size,
                                  int fontSize, Text** caption) const {
    Text* label = nullptr;
    Button* button = FacedButton(parent, name, position, size, label, nullptr, fontSize);
    if (caption) *caption = label;
    return button;
}

Button* InterfaceKit::IconButton(Transform& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                                 float size, const std::string& sprite, Image** face) const {
    // The button's own graphic is a clear hit area, so the face can change its picture
    // (the sound switch) without the button's states putting the old one back.
    RectTransform& rect = Element(parent, name, anchor, position, {size, size});
    Image* hitArea = Picture(rect, nullptr, Color::Clear());
    hitArea->SetRaycastTarget(true);
    auto* button = rect.GetGameObject().AddComponent<Button>();
    button->SetTargetGraphic(hitArea);
    Image* image = Picture(Layer(rect.GetTransform(), "Face"), sprite);
    if (face) *face = image;
    return button;
}
