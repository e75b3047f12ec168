#include "ui/InterfaceAutoplay.hpp"

#include <array>
#include <string>
#include <utility>

#include "foundation/TypeName.hpp"
#include "platform/core/IClickable.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "services/GDPR.hpp"
#include "services/SponsoredScreen.hpp"
#include "ui/BasePopup.hpp"
#include "ui/BaseScreen.hpp"
#include "ui/ViewManager.hpp"

std::string_view InterfaceAutoplay::ButtonFor(std::string_view screenOrPopup, int choice) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 11> Buttons{{
        {"MainScreen", "PlayButton"},
        {"TutorialScreen", "TutorialButton"},
        {"PausePopup", "ResumeButton"},
        {"LevelCompletedPopup", "NextButton"},
        {"LevelFailedPopup", "ReplayButton"},
        {"ContinueGamePopup", "ContinuePlayButton"},
        {"ContinueGamePopup", "ContinueFreeButton"},
        {"QuitGamePopup", "StayButton"},
        {"SponsoredScreen", "SponsoredClose"},
        {"GDPR", "DeclineButton"},
        {"GDPR", "ContinueButton"},
    }};
    for (const auto& [owner, button] : Buttons) {
        if (owner == screenOrPopup && choice-- == 0) return button;
    }
    return {};
}

const Component* InterfaceAutoplay::Front() const {
    // A video covers everything: the bot watches it to the end, then closes it.
    if (const auto* video = GetGameObject().GetScene().FindObjectOfType<SponsoredScreen>();
        video && video->CurrentState() != SponsoredScreen::State::Idle) {
        return video->CurrentState() == SponsoredScreen::State::Rewarded ? video : nullptr;
    }
    // The consent scene has no screens: its question is the front.
    if (const auto* consent = GetGameObject().GetScene().FindObjectOfType<GDPR>()) return consent;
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
    const std::string owner = TypeNameOf(typeid(*front));
    for (int choice = 0;; ++choice) {
        const std::string_view name = ButtonFor(owner, choice);
        if (name.empty()) return;
        // Only a shown button is found, so the first candidate found is the one to press.
        GameObject* object = GetGameObject().GetScene().Find(name);
        if (!object) continue;
        IClickable* button = object->GetComponent<IClickable>();
        // A press that lands (not locked, not disabled) restarts the wait: the tutorial's
        // second page is the same screen.
        if (button && button->Click()) waited = 0.0f;
        return;
    }
}
