/*
 * Fills in the consent notice when the scene wakes. A yes or no is stored first, and then the
 * question panel gives way to the matching answer panel. Closing loads the game scene, whether or
 * not an answer was given.
 */
#include "services/GDPR.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/services/Localization.hpp"
#include "platform/services/SystemBrowser.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "services/BuildValues.hpp"
#include "services/ConsentAnswer.hpp"
#include "services/GameSceneName.hpp"

std::string GDPR::NoticeText() { return Localization::Format("gdpr_notice", BuildValues::Shared().AppName); }

void GDPR::Awake() {
    if (mainText) mainText->SetText(NoticeText());
}

void GDPR::onYesClick() {
    ConsentAnswer::Store(true);
    ShowAnswer(yesPanel);
}

void GDPR::onNoClick() {
    ConsentAnswer::Store(false);
    ShowAnswer(noPanel);
}

// Either panel may be unset and is then skipped; the answer has been stored by this point, so only
// the display changes.
void GDPR::ShowAnswer(Image* panel) {
    if (mainPanel) mainPanel->GetGameObject().SetActive(false);
    if (panel) panel->GetGameObject().SetActive(true);
}

// The address comes from the build settings, which only accept https pages.
void GDPR::onPLClick() { SystemBrowser::Open(BuildValues::Shared().PrivacyPolicyUrl); }

void GDPR::onCloseClick() { SceneManager::LoadScene(GameSceneName); }
