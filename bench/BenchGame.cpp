#include "BenchGame.hpp"

#include <memory>

#include "gameplay/GameManager.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/core/Screen.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/Input.hpp"
#include "platform/store/MemoryPrefsStore.hpp"
#include "platform/store/Prefs.hpp"
#include "platform/app/GameFrame.hpp"
#include "scenes/GameScene.hpp"
#include "ui/ViewManager.hpp"
#include "ui/screens/GameScreen.hpp"

GameManager* LoadGameScene(Scene& scene) {
    Log::SetConsole(false);
    Screen::SetSize(540, 960);
    Prefs::Install(std::make_unique<MemoryPrefsStore>());
    Random::Seed(1);
    Time::Reset();
    Input::Reset();
    RegisterGameScene();
    SceneManager::LoadSceneNow(scene, "Game");
    // The first frame opens the main screen; the level starts as the play button would.
    GameFrame::Step(scene, Time::FixedStep);
    if (auto* game = ViewManager::GetScreen<GameScreen>()) game->Show();
    return scene.FindObjectOfType<GameManager>();
}
