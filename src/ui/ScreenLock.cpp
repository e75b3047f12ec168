/*
 * Switches one blocker object on and off and reads the lock state back from that same object, so
 * no separate flag can disagree with it.
 */
#include "ui/ScreenLock.hpp"

#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "services/BuildSettings.hpp"

void ScreenLock::Awake() {
    BuildSettings* settings = BuildSettings::Instance();
    const bool developer = settings && settings->DeveloperBuild;
    if (lockStatusText) lockStatusText->GetGameObject().SetActive(developer);
    if (Image* blocker = blockerImage ? blockerImage->GetComponent<Image>() : nullptr) {
        // The normal look only takes the alpha down to zero; the Image stays in place, as the
        // blocker must still catch touches.
        blocker->SetColor(developer ? Color{1.0f, 0.0f, 0.0f, 0.14f} : Color{1.0f, 1.0f, 1.0f, 0.0f});
    }
}

void ScreenLock::Activate() {
    if (blockerImage) blockerImage->SetActive(true);
    if (lockStatusText) lockStatusText->SetText("LOCKED");
}

void ScreenLock::Deactivate() {
    if (blockerImage) blockerImage->SetActive(false);
    if (lockStatusText) lockStatusText->SetText("");
}

bool ScreenLock::IsLocked() const { return blockerImage && blockerImage->ActiveSelf(); }
