/*
 * Builds a small game world on top of the base fixture's scene and drives it for tests. SetUp
 * creates the managers, HUD and audio and wires them together between BeginBuild and EndBuild;
 * StartLevel and FrameWithInput then advance that world by whole frames.
 */
#include "support/GameFixture.hpp"

#include "hud/LevelProgressIndicator.hpp"
#include "platform/input/Gamepad.hpp"
#include "platform/input/Input.hpp"
#include "platform/services/Analytics.hpp"
#include "scenes/GameAudio.hpp"
#include "scenes/HeroinePrefab.hpp"

void GameFixture::SetUp() {
    SceneFixture::SetUp();
    analytics = Analytics::FindSink<MemoryAnalyticsSink>();

    scene->BeginBuild();
    cameraHolder = Create("Camera Holder");
    camera = &Camera::CreateMain(*scene, 5.0f, &cameraHolder->GetTransform());

    GameObject* managers = Create("Managers");
    manager = managers->AddComponent<GameManager>();
    levels = managers->AddComponent<LevelsManager>();
    controller = managers->AddComponent<PlayerController>();
    defaults = Create("Default Level", &managers->GetTransform())->AddComponent<LevelParams>();
    levels->DefaultLevelParams = defaults;

    GameObject* hud = Create("HUD");
    lives = hud->AddComponent<LivesIndicator>();
    manager->LivesIndicator = lives;
    manager->ProgressIndicator = hud->AddComponent<LevelProgressIndicator>();
    manager->CameraHolder = &cameraHolder->GetTransform();
    manager->MirelTemplate = &HeroinePrefab();
    // Points into the fixture itself, which outlives the scene because TearDown destroys the scene
    // first.
    manager->ContinuePopup = &continueOffer;
    audio = &BuildGameAudio(*scene);
    scene->EndBuild();
}

void GameFixture::StartLevel() {
    manager->PrepareGame([this] { manager->StartGame(); });
    // Waits at most 120 frames, two seconds at the fixed step.
    StepUntil([this] { return manager->IsGamePlaying(); }, 120);
}

void GameFixture::FrameWithInput(const std::function<void()>& inject) {
    Input::BeginFrame();
    inject();
    // Read after the injection, so pad state set there counts in this frame.
    Gamepad::BeginFrame();
    Step();
}
