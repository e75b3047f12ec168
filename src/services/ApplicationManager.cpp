#include "services/ApplicationManager.hpp"

#include "platform/core/Time.hpp"
#include "ui/ViewManager.hpp"
#include "ui/screens/MainScreen.hpp"

void ApplicationManager::Start() {
    Time::SetTargetFrameRate(60);
    if (auto* main = ViewManager::GetScreen<MainScreen>()) main->Show();
}
