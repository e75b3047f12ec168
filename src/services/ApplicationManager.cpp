#include "services/ApplicationManager.hpp"

#include "platform/core/Time.hpp"
#include "services/AdsController.hpp"

void ApplicationManager::Start() {
    Time::SetTargetFrameRate(60);
    // The ad network is initialised here, once a run.
    if (auto* ads = AdsController::Instance()) ads->PrepareAdProviders();
    if (ShowFirstScreen) ShowFirstScreen();
}
