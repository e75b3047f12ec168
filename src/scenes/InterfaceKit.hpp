#pragma once

#include <string>

#include <glm/glm.hpp>

#include "platform/render/Color.hpp"

class Button;
class Image;
class RectTransform;
class Scene;
class Sprite;
class Text;
class Transform;

// The parts the interface is built from, in canvas units (a 1080-unit-wide canvas): a
// placed element, a label, a storybook button with a localised caption, an icon
// button, and a full-screen layer.
class InterfaceKit {
public:
    // Dark plum of the outlines and of texts on the cream panels.
    static constexpr Color Ink = Color::FromBytes(58, 31, 61);
    static constexpr Color Cream = Color::FromBytes(255, 246, 230);
    static constexpr glm::vec2 ButtonSize{620.0f, 182.0f};
    // No text is drawn smaller than this (2.4 % of the canvas's 1920-unit height): a
    // label that would need less to fit its box has too small a box.
    static constexpr int SmallestFontSize = 46;

    explicit InterfaceKit(Scene& scene) : scene(scene) {}

    // An element whose pivot sits at `position` from the anchor point of its parent.
    RectTransform& Element(Transform& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                           glm::vec2 size) const;
    // An element that fills its parent.
    RectTransform& Layer(Transform& parent, const std::string& name) const;
    Image* Picture(RectTransform& rect, const Sprite* sprite, Color color = Color::White()) const;
    Image* Picture(RectTransform& rect, const std::string& sprite) const;
    // The menus' backdrop picture on a new layer filling `parent`.
    Image* MenuBackdrop(Transform& parent) const;
    Text* Label(RectTransform& rect, std::string text, int fontSize, Color color = Ink, bool bold = true) const;
    // A label showing the text of a localisation key, in the language of the moment.
    Text* LocalizedLabel(RectTransform& rect, const std::string& key, int fontSize, Color color = Ink,
                         bool bold = true) const;
    // A button with the five storybook state faces and a caption: set by the caller when
    // it asks for the caption (it changes), else the key's text in the language of the
    // moment.
    Button* TextButton(Transform& parent, const std::string& name, glm::vec2 position, const std::string& captionKey,
                       Text** caption = nullptr) const;
    // A storybook button of any size whose caption the caller writes.
    Button* ValueButton(Transform& parent, const std::string& name, glm::vec2 position, glm::vec2 size, int fontSize,
                        Text** caption) const;
    // A round icon button with one face.
    Button* IconButton(Transform& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position, float size,
                       const std::string& sprite, Image** face = nullptr) const;

private:
    // The button with its five faces and a one-line caption label.
    Button* FacedButton(Transform& parent, const std::string& name, glm::vec2 position, glm::vec2 size,
                        Text*& label, const std::string* captionKey, int fontSize) const;

    Scene& scene;
};
