#include "ui/InterfaceAutoplay.hpp"

#include <array>
#include <utility>

#include "foundation/TypeName.hpp"
#include "platform/core/IClickable.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "services/SponsoredScreen.hpp"
#include "ui/BasePopup.hpp"
#include "ui/BaseScreen.hpp"
#include "ui/ViewManager.hpp"

std::string_view InterfaceAutoplay::ButtonFor(std::string_view screenOrPopup) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 8> Buttons{{
        {"MainScreen", "PlayButton"},
        {"TutorialScreen", "TutorialButton"},
        {"PausePopup", "ResumeButton"},
        {"LevelCompletedPopup", "NextButton"},
        {"LevelFailedPopup", "ReplayButton"},
        {"ContinueGamePopup", "ContinuePlayButton"},
        {"QuitGamePopup", "StayButton"},
        {"SponsoredScreen", "SponsoredClose"},
    }};
    for (const auto& [owner, button] : Buttons) {
        if (owner == screenOrPopup) return button;
    }
    return {};
}

const Component* InterfaceAutoplay::Front() const {
    // A video covers everything: the bot watches it to the end, then closes it.
    if (const auto* video = GetGameObject().GetScene().FindObjectOfType<SponsoredScreen>();
        video && video->CurrentState() != SponsoredScreen::State::Idle) {
        return video->CurrentState() == SponsoredScreen::State::Rewarded ? video : nullptr;
    }
    ViewManager* view = ViewManager::Instance();
    if (!view) return nullptr;
    if (!view->IsAllPopupsClosed()) return view->CurrentPopups().back();
    return view->CurrentScreen();
}

void InterfaceAutoplay::Update() {
    const Component* now = Front();
    if (now != front) {
        front = now;
        waited = 0.0f;
    }
    waited += Time::DeltaTime();
    if (!front || waited < ReactionTime) return;
    const std::string_view name = ButtonFor(TypeNameOf(typeid(*front)));
    if (name.empty()) return;
    GameObject* object = GetGameObject().GetScene().Find(name);
    IClickable* button = object ? object->GetComponent<IClickable>() : nullptr;
    // A press that lands (not locked, not disabled) restarts the wait: the tutorial's
    // second page is the same screen.
    if (button && button->Click()) waited = 0.0f;
}
