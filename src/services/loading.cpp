/*
 * Picks the next scene from the stored consent result: missing or 0 asks, any other value starts
 * the game.
 */
#include "services/loading.hpp"

#include "foundation/PlayerPrefsKeys.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/store/Prefs.hpp"
#include "services/GDPR.hpp"
#include "services/GameSceneName.hpp"

void loading::Start() {
    const bool answered = Prefs::Store().GetInt(PlayerPrefsKeys::result_gdpr, 0) != 0;
    SceneManager::LoadScene(answered ? GameSceneName : GDPR::SceneName);
}
