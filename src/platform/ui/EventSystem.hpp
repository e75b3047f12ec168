#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.hpp"

class Button;
class Graphic;

// Turns the frame's touches (and the mouse) into button presses and clicks. Each frame
// (its Update) every touch is raycast against the enabled canvases, topmost canvas
// first and, inside a canvas, topmost graphic first (the last drawn). The graphic hit
// decides: the nearest Button on it or above it in the hierarchy gets the press; a hit
// graphic without a button (a full-screen blocker) swallows the touch.
//
// A click is a press and release on the same button without a drag: a pointer that
// moves more than PixelDragThreshold pixels from where it went down is a drag from
// then on, and its release clicks nothing. A cancelled touch clicks nothing.
class EventSystem : public Component {
public:
    static constexpr int DefaultDragThreshold = 10;

    // The first active event system of the current scene, or nullptr.
    static EventSystem* Current();

    int PixelDragThreshold() const { return dragThreshold; }
    void SetPixelDragThreshold(int pixels) { dragThreshold = pixels; }

    // The topmost raycast target under a screen point across all canvases, or nullptr.
    Graphic* Raycast(glm::vec2 screenPoint) const;
    // The button a touch at this point would press (nullptr over a blocker or nothing).
    Button* ButtonAt(glm::vec2 screenPoint) const;
    // Whether a touch at the point lands on the UI (any raycast target).
    bool IsPointerOverUi(glm::vec2 screenPoint) const { return Raycast(screenPoint) != nullptr; }
    // Whether the touch with this finger id went down on the UI.
    bool IsTouchOverUi(int fingerId) const;

    Button* CurrentSelected() const;
    void SetSelected(Button* button);

    void Update() override;
    void OnDisable() override;

private:
    struct Pointer {
        int fingerId;
        glm::vec2 pressPosition;
        Ref<Button> pressed;
        bool overUi;
        bool dragging;
    };
    Pointer* Find(int fingerId);
    void Press(int fingerId, glm::vec2 position);
    void Track(Pointer& pointer, glm::vec2 position);
    void Release(Pointer& pointer, glm::vec2 position, bool cancelled);
    void UpdateHover();

    int dragThreshold = DefaultDragThreshold;
    std::vector<Pointer> pointers;
    Ref<Button> selected;
    Ref<Button> hovered;
};
