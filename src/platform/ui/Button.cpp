/*
 * Reduces the button's own switch, the pointer flags and the canvas groups above to one state, and
 * shows that state's sprite on the target image. Setters store their value and call ApplyState,
 * which writes to the image when the state differs from the one shown or shownValid was cleared. A
 * click must find the button interactable and reachable at its centre before Activate selects it
 * and runs the subscribers.
 */
#include "platform/ui/Button.hpp"

#include "platform/core/AppContext.hpp"
#include "platform/render/SpriteLibrary.hpp"

#include "platform/core/Screen.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"

void Button::Awake() {
    RectTransform::Of(GetGameObject());
    // A target set before waking is kept. With no Image on the object the target stays null:
    // states are still tracked, but no sprite is written.
    if (!target) SetTargetGraphic(GetComponent<Image>());
}

void Button::SetTargetGraphic(Image* image) {
    target = image;
    auto& normal = sprites[static_cast<std::size_t>(State::Normal)];
    if (target && !normal) normal = target->GetSprite();
    // The state may be the same while the image is new, so without this ApplyState would return
    // early and leave the new image untouched.
    shownValid = false;
    ApplyState();
}

void Button::SetStateSprite(State state, const Sprite* sprite) {
    sprites[static_cast<std::size_t>(state)] = sprite;
    SpriteLibrary::Shared().Group(sprites);
    shownValid = false;
    ApplyState();
}

void Button::SetInteractable(bool value) {
    interactable = value;
    ApplyState();
}

bool Button::IsInteractable() const {
    if (!interactable || !IsActiveAndEnabled()) return false;
    // The walk starts at the button's own object, so a group there counts too. A disabled group is
    // skipped along with its ignore switch.
    for (const Transform* t = &GetTransform(); t; t = t->Parent()) {
        const auto* group = t->GetGameObject().GetComponent<CanvasGroup>();
        if (!group || !group->IsActiveAndEnabled()) continue;
        if (!group->Interactable()) return false;
        if (group->IgnoreParentGroups()) break;
    }
    return true;
}

Button::State Button::CurrentState() const {
    // The order of the tests is the priority: a button both pressed and selected shows Pressed.
    if (!IsInteractable()) return State::Disabled;
    if (pressed) return State::Pressed;
    if (selected) return State::Selected;
    if (hovered) return State::Highlighted;
    return State::Normal;
}

void Button::SetPressed(bool value) {
    pressed = value;
    ApplyState();
}

void Button::SetHovered(bool value) {
    hovered = value;
    ApplyState();
}

void Button::SetSelected(bool value) {
    selected = value;
    ApplyState();
}

bool Button::ReachableByTap() const {
    const EventSystem* events = EventSystem::Current();
    const auto* rt = GetComponent<RectTransform>();
    if (!events || !rt) return true;
    // Laid out first: an element shown this frame has not been placed by a draw yet.
    if (Canvas* canvas = rt->RootCanvas()) canvas->Rebuild();
    const glm::vec2 centre = rt->ScreenRect().Center();
    const Rect screen{0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    return screen.Contains(centre) && events->ButtonAt(centre) == this;
}

Button::CodeClickObserver& Button::CodeClicks() {
    struct Observer {
        CodeClickObserver observer;
    };
    return AppContext::Current().Get<Observer>().observer;
}

bool Button::Click() { return ClickIfReachable(true); }

bool Button::ClickFromInput() { return ClickIfReachable(false); }

bool Button::ClickIfReachable(bool reported) {
    if (!IsInteractable() || !ReachableByTap()) return false;
    // An empty std::function throws when called, hence the test.
    if (reported && CodeClicks()) CodeClicks()(*this);
    Activate();
    return true;
}

void Button::Activate() {
    // Going through the event system also deselects the previous button; without one, just this
    // button's flag is set. Either way handlers already see the button selected.
    if (EventSystem* events = EventSystem::Current()) {
        events->SetSelected(this);
    } else {
        SetSelected(true);
    }
    onClick.Invoke();
}

void Button::ApplyState() {
    const State state = CurrentState();
    if (shownValid && state == shown) return;
    shown = state;
    shownValid = true;
    if (!target) return;
    const Sprite* sprite = sprites[static_cast<std::size_t>(state)];
    target->SetSprite(sprite ? sprite : sprites[static_cast<std::size_t>(State::Normal)]);
}

void Button::OnEnable() { ApplyState(); }

// Canvas groups and activation change without telling the button: look once a frame.
void Button::Update() { ApplyState(); }

void Button::OnDisable() {
    // A pointer held at this moment must not leave the button looking pressed when it is enabled
    // again. The selection is kept.
    pressed = false;
    hovered = false;
    ApplyState();
}
