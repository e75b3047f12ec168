/*
 * Turns touches and the mouse into presses, clicks, hover and selection on buttons. Update
 * rebuilds the canvases once, then takes each touch through Press, Track and Release, drops
 * fingers that vanished, and updates the hover last; these steps raycast against the layout
 * already built. A Pointer remembers the button its finger went down on, and a click needs the
 * finger to end on that same button without dragging. Buttons are held through Ref and tested for
 * null before use.
 */
#include "platform/ui/EventSystem.hpp"

#include <algorithm>

#include "platform/core/Scene.hpp"
#include "platform/input/Input.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasRegistry.hpp"
#include "platform/ui/Graphic.hpp"

namespace {

// The nearest button on the hit graphic's object or above it, up to its canvas.
Button* ButtonOf(const Graphic* hit) {
    if (!hit) return nullptr;
    for (const Transform* t = &hit->GetTransform(); t; t = t->Parent()) {
        const GameObject& object = t->GetGameObject();
        // A disabled button is passed over and the search goes on upwards, so a press can reach an
        // enabled button further up.
        if (auto* button = object.GetComponent<Button>(); button && button->IsActiveAndEnabled()) return button;
        // Tested after the button, so a button on the canvas object itself is still found.
        if (object.GetComponent<Canvas>()) break;
    }
    return nullptr;
}

const std::vector<Canvas*>& Canvases(const Component& owner) {
    return owner.GetGameObject().GetScene().Service<CanvasRegistry>().TopmostFirst();
}

// Across canvases already rebuilt this frame.
Graphic* RaycastBuilt(const Component& owner, glm::vec2 point) {
    for (Canvas* canvas : Canvases(owner)) {
        if (Graphic* hit = canvas->RaycastTopmost(point)) return hit;
    }
    return nullptr;
}

void RebuildAll(const Component& owner) {
    for (Canvas* canvas : Canvases(owner)) canvas->Rebuild();
}

void SetButtonFlag(const Ref<Button>& button, void (Button::*setter)(bool), bool value) {
    if (Button* b = button.Get()) (b->*setter)(value);
}

} // namespace

EventSystem* EventSystem::Current() {
    Scene* scene = Scene::Current();
    return scene ? scene->FindObjectOfType<EventSystem>() : nullptr;
}

Graphic* EventSystem::Raycast(glm::vec2 screenPoint) const {
    // Callers outside Update may come after the tree has changed, so every enabled canvas is laid
    // out again first.
    RebuildAll(*this);
    return RaycastBuilt(*this, screenPoint);
}

Button* EventSystem::ButtonAt(glm::vec2 screenPoint) const { return ButtonOf(Raycast(screenPoint)); }

bool EventSystem::IsTouchOverUi(int fingerId) const {
    for (const Pointer& p : pointers) {
        // The answer is fixed when the finger goes down and does not change as it moves. A finger
        // that is not tracked counts as not over the UI.
        if (p.fingerId == fingerId) return p.overUi;
    }
    return false;
}

Button* EventSystem::CurrentSelected() const { return selected.Get(); }

void EventSystem::SetSelected(Button* button) {
    if (selected.Get() == button) return;
    // The old button is told before the reference moves on. Passing null just clears the
    // selection.
    SetButtonFlag(selected, &Button::SetSelected, false);
    selected.Reset(button);
    SetButtonFlag(selected, &Button::SetSelected, true);
}

EventSystem::Pointer* EventSystem::Find(int fingerId) {
    for (Pointer& p : pointers) {
        if (p.fingerId == fingerId) return &p;
    }
    return nullptr;
}

void EventSystem::Press(int fingerId, glm::vec2 position) {
    const Graphic* hit = RaycastBuilt(*this, position);
    Button* button = ButtonOf(hit);
    // A button that is not interactable takes no press, but its graphic still counts as a hit, so
    // the touch is over the UI.
    if (button && !button->IsInteractable()) button = nullptr;
    // A press anywhere but on the selected button takes the selection away.
    if (button != selected.Get()) SetSelected(nullptr);
    if (button) button->SetPressed(true);
    // Recorded even when nothing was hit, so that later phases of this finger are recognised and
    // IsTouchOverUi can answer for it.
    pointers.push_back({fingerId, position, Ref<Button>(button), hit != nullptr, false});
}

void EventSystem::Track(Pointer& pointer, glm::vec2 position) {
    Button* button = pointer.pressed.Get();
    // Dragging is permanent for the touch: moving back over the button neither shows it pressed
    // nor allows a click.
    if (pointer.dragging || !button) return;
    if (glm::distance(position, pointer.pressPosition) > static_cast<float>(dragThreshold)) {
        pointer.dragging = true;
        button->SetPressed(false);
        return;
    }
    // Pressed shows only while the pointer is still over the button.
    button->SetPressed(ButtonOf(RaycastBuilt(*this, position)) == button);
}

void EventSystem::Release(Pointer& pointer, glm::vec2 position, bool cancelled) {
    Button* button = pointer.pressed.Get();
    if (!button) return;
    // The pressed look goes away before any decision, so a cancelled or dragged touch clears it as
    // well.
    button->SetPressed(false);
    if (cancelled || pointer.dragging) return;
    // Checked again because a finger can jump in its final frame, which Track did not see. A
    // distance of exactly the threshold still clicks.
    if (glm::distance(position, pointer.pressPosition) > static_cast<float>(dragThreshold)) return;
    // Interactable is asked again, since a canvas group may have been switched off while the
    // finger was down.
    if (ButtonOf(RaycastBuilt(*this, position)) == button && button->IsInteractable()) button->Activate();
}

void EventSystem::UpdateHover() {
    // With no mouse the target is null, which clears a hover left from before.
    Button* over = Input::MousePresent() ? ButtonOf(RaycastBuilt(*this, Input::MousePosition())) : nullptr;
    if (over == hovered.Get()) return;
    SetButtonFlag(hovered, &Button::SetHovered, false);
    hovered.Reset(over);
    SetButtonFlag(hovered, &Button::SetHovered, true);
}

void EventSystem::Update() {
    const int count = Input::TouchCount();
    // Nothing to raycast for: skip the layout walk (the canvases still lay out to draw).
    if (count == 0 && pointers.empty() && !Input::MousePresent() && !hovered) return;
    RebuildAll(*this);
    for (int i = 0; i < count; ++i) {
        const Touch touch = Input::GetTouch(i);
        if (touch.phase == TouchPhase::Began) {
            // A second Began for a finger already tracked is ignored, which keeps one entry per
            // finger.
            if (!Find(touch.fingerId)) Press(touch.fingerId, touch.position);
            continue;
        }
        Pointer* pointer = Find(touch.fingerId);
        // The touch began unseen, for example while this component was disabled, and is ignored
        // until its finger goes down again.
        if (!pointer) continue;
        if (touch.phase == TouchPhase::Moved || touch.phase == TouchPhase::Stationary) {
            Track(*pointer, touch.position);
        } else {
            // Click handlers may open popups and start tweens, not touch this list.
            Release(*pointer, touch.position, touch.phase == TouchPhase::Canceled);
            // Looked up again because a click handler that disables this component empties the
            // list through OnDisable, and the old pointer would then be stale.
            pointer = Find(touch.fingerId);
            if (pointer) pointers.erase(pointers.begin() + (pointer - pointers.data()));
        }
    }
    // Fingers that vanished from the list without an end (a reset) let go too.
    pointers.erase(std::remove_if(pointers.begin(), pointers.end(),
                                  [&](const Pointer& p) {
                                      for (int i = 0; i < count; ++i) {
                                          if (Input::GetTouch(i).fingerId == p.fingerId) return false;
                                      }
                                      // Letting go clears the pressed look without a click.
                                      SetButtonFlag(p.pressed, &Button::SetPressed, false);
                                      return true;
                                  }),
                   pointers.end());
    UpdateHover();
}

void EventSystem::OnDisable() {
    // Fingers still down are forgotten, so after enabling again they do nothing until a new press.
    // The selection is left as it is.
    for (const Pointer& p : pointers) SetButtonFlag(p.pressed, &Button::SetPressed, false);
    pointers.clear();
    SetButtonFlag(hovered, &Button::SetHovered, false);
    hovered.Reset();
}
