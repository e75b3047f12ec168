/*
 * Walks the player through two pages and then into the game. ShowPage draws a page and records its
 * number, which OnScreenClick reads to choose between turning the page and finishing.
 */
#include "ui/screens/TutorialScreen.hpp"

#include <string>

#include "foundation/PlayerData.hpp"
#include "foundation/StringExtensions.hpp"
#include "platform/tween/Tweener.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "ui/ViewManager.hpp"
#include "ui/screens/GameScreen.hpp"

void TutorialScreen::Show() {
    ViewManager::Instance()->SwitchScreen(this);
    ShowPage(1);
}

void TutorialScreen::OnScreenClick() {
    if (tutorialState == 1) {
        ShowPage(2);
        return;
    }
    // Stored before leaving, so the main screen's play button goes straight to the game from now
    // on.
    PlayerData::SetTutorialShowed(true);
    if (auto* game = ViewManager::GetScreen<GameScreen>()) game->Show();
}

void TutorialScreen::ShowPage(std::int32_t page) {
    if (screenButton) {
        screenButton->SetInteractable(false);
        // A local copy lets the delayed call capture the button itself rather than this screen.
        Button* button = screenButton;
        GetGameObject().GetScene().Service<Tweener>().DelayedCall(button, PageLockTime,
                                                                   [button] { button->SetInteractable(true); });
    }
    if (screenImage) screenImage->SetSprite(page == 1 ? tutorialSprite1 : tutorialSprite2);
    if (screenText) screenText->SetText(StringExtensions::Localize("tutorial_page" + std::to_string(page)));
    tutorialState = page;
}
