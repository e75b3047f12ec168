#pragma once

#include <functional>

#include <array>

#include "platform/core/Component.hpp"
#include "platform/core/Event.hpp"
#include "platform/core/IClickable.hpp"

class Image;
class Sprite;

// A clickable element: the EventSystem presses, releases and clicks it from touches
// and the mouse; Click() does the same from code (the headless script's "click").
// Its target image shows one sprite per state:
//   Disabled     not interactable (its own switch, or a canvas group above it);
//   Pressed      a pointer went down on it and is still over it;
//   Selected     the last button clicked, until a press lands elsewhere;
//   Highlighted  the mouse hovers over it (desktop);
//   Normal       otherwise.
// A state without a sprite of its own shows the normal sprite. The normal sprite is the
// target image's sprite when the button wakes, unless one was set.
class Button : public Component, public IClickable {
public:
    enum class State { Normal = 0, Highlighted, Pressed, Selected, Disabled };

    bool Interactable() const { return interactable; }
    void SetInteractable(bool value);
    // Own switch, the canvas groups above, and an active, enabled button.
    bool IsInteractable() const;

    Image* TargetGraphic() const { return target; }
    void SetTargetGraphic(Image* image);
    const Sprite* StateSprite(State state) const { return sprites[static_cast<std::size_t>(state)]; }
    void SetStateSprite(State state, const Sprite* sprite);

    // Subscribers run on every click, in subscription order.
    Event& OnClick() { return onClick; }
    // Clicks the button as a tap on its centre would (selects it, runs OnClick) and
    // returns true; returns false, doing nothing, when such a tap could not press it: not
    // interactable, or (with an event system in the scene) covered by another element
    // or a blocker, or off the screen. So a scripted click obeys the screen lock too.
    bool Click() override;
    // Clicks as Click() does, for a press the frame's input made (the gamepad's south
    // on the focused button): a recorder of input has that input already, so the click
    // is not reported to the observer.
    bool ClickFromInput();
    // Told of every Click() that presses a button, just before its action runs (taps
    // through the event system are not clicks from code and are not reported): how a
    // recorder of input learns of presses that bypass the touch list. One observer;
    // an empty function removes it.
    using CodeClickObserver = std::function<void(const Button&)>;
    static void SetCodeClickObserver(CodeClickObserver observer) { CodeClicks() = std::move(observer); }
    // Whether a tap at the centre of the button's rectangle would reach this button.
    bool ReachableByTap() const;

    State CurrentState() const;

    // Pointer state, set by the EventSystem.
    void SetPressed(bool value);
    void SetHovered(bool value);
    void SetSelected(bool value);
    bool IsPressed() const { return pressed; }
    bool IsSelected() const { return selected; }

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    friend class EventSystem;
    // The click itself (selection and OnClick), once a tap or Click has decided on it.
    void Activate();
    bool ClickIfReachable(bool reported);
    void ApplyState();

    bool interactable = true;
    bool pressed = false;
    bool hovered = false;
    bool selected = false;
    Image* target = nullptr;
    std::array<const Sprite*, 5> sprites{};
    State shown = State::Normal;
    bool shownValid = false;
    Event onClick;
    static CodeClickObserver& CodeClicks();
};
