/*
 * Assembles the whole game scene in code and registers that builder under the scene's name.
 * BuildGameScene applies the run's options and reseeds the random numbers, then makes the camera
 * and a "Managers" object that carries the controllers. It fills in the game manager's pointers
 * before the world, effects, particles, HUD and interface are built from them. Steps that look
 * objects up in the scene come after the ones that make them. Bots and the replay components are
 * added last.
 */
#include "scenes/GameScene.hpp"

#include "foundation/AudioManager.hpp"
#include "foundation/ComfortSettings.hpp"
#include "foundation/GameSpeed.hpp"
#include "foundation/PlayRecords.hpp"
#include "platform/app/AppServices.hpp"
#include "platform/core/Random.hpp"
#include "gameplay/StatisticsCounter.hpp"
#include "scenes/ReplayPlayer.hpp"
#include "scenes/ReplayRecorder.hpp"
#include "gameplay/GameManager.hpp"
#include "gameplay/GameMusic.hpp"
#include "gameplay/LevelsConfig.hpp"
#include "gameplay/LevelsManager.hpp"
#include "gameplay/AutoplayBot.hpp"
#include "heroine/Mirel.hpp"
#include "heroine/MirelFollower.hpp"
#include "heroine/PlayerController.hpp"
#include "platform/app/Application.hpp"
#include "platform/core/Assets.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/PostProcessing.hpp"
#include "platform/render/SpriteLibrary.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/FocusNavigator.hpp"
#include "platform/ui/PicturesOnDemand.hpp"
#include "scenes/GameAudio.hpp"
#include "scenes/GameEffects.hpp"
#include "scenes/GameHud.hpp"
#include "scenes/GameParticles.hpp"
#include "scenes/GameInterface.hpp"
#include "scenes/GameReport.hpp"
#include "scenes/HeroinePrefab.hpp"
#include "scenes/LevelOutcomeRecorder.hpp"
#include "scenes/PlayCounter.hpp"
#include "scenes/SortingLayers.hpp"
#include "scenes/SponsoredLayer.hpp"
#include "scenes/TunnelWorld.hpp"
#include "services/AdsController.hpp"
#include "services/SponsoredScreen.hpp"
#include "services/BuildSettings.hpp"
#include "services/FrameRateCounter.hpp"
#include "services/GameSceneName.hpp"
#include "ui/AttractMode.hpp"
#include "ui/GamepadMenuWalker.hpp"
#include "ui/InterfaceAutoplay.hpp"
#include "ui/ViewManager.hpp"
#include "ui/layout/DragThresholdFix.hpp"
#include "ui/popups/ContinueGamePopup.hpp"

namespace {

// Makes a child object to hold one set of level parameters and returns its component, which the
// scene owns.
LevelParams* AddParameterSet(Scene& scene, Transform& parent, const std::string& name, const LevelParamsValues& values) {
    LevelParams* set = scene.CreateGameObject(name, &parent)->AddComponent<LevelParams>();
    // Assigns only the values part of the component, leaving what it holds as a component of its
    // object untouched.
    static_cast<LevelParamsValues&>(*set) = values;
    return set;
}

void ConfigureLevels(Scene& scene, LevelsManager& levels) {
    const LevelsConfig config = LevelsConfig::Load(Assets::Path("data/levels.json"));
    Transform& holder = levels.GetTransform();
    levels.DefaultLevelParams = AddParameterSet(scene, holder, "Level Params (default)", config.defaultSet);
    // Sets keep the order of the file, and the level number goes into the object's name: a set for
    // level 5 becomes "Level Params 5".
    for (const LevelParamsValues& special : config.specialSets) {
        levels.SpecialLevelParams.push_back(
            AddParameterSet(scene, holder, "Level Params " + std::to_string(special.LevelNumber), special));
    }
    // The debug set is optional. Without one no object is made and DebugParams is left as it was,
    // but the debug back type is copied either way.
    if (config.debugParams) levels.DebugParams = AddParameterSet(scene, holder, "Level Params (debug)", *config.debugParams);
    levels.DebugBackType = config.debugBackType;
}

// The looks the heroine's bonuses switch on: a warm, faded old-photo grade while time
// runs backwards under the clock, and a streaking blur while the teapot hurls her down.
void ConfigurePostProcessing(PostProcessing& profile) {
    // Only the strength of each look is set here; nothing in this function turns one on.
    profile.ColorGrading().tint = Color{1.0f, 0.84f, 0.62f, 1.0f};
    profile.ColorGrading().contrast = 1.0f;
    profile.MotionBlur().amount = 0.55f;
}

// The camera hangs under a holder, and the holder is what callers get, so moving it carries the
// camera along. The post-processing sits on the camera's own object.
Transform& BuildCamera(Scene& scene) {
    GameObject* holder = scene.CreateGameObject("Camera Holder");
    ConfigurePostProcessing(*Camera::CreateMain(scene, GameSceneLayout::ViewHalfHeight, &holder->GetTransform())
                                 .GetGameObject()
                                 .AddComponent<PostProcessing>());
    return holder->GetTransform();
}

// Makes a sprite on the effects layer that starts inactive, so it stays hidden until something
// activates it. A null parent is allowed.
GameObject* BuildEffect(Scene& scene, const std::string& name, const std::string& sprite, Transform* parent) {
    GameObject* effect = scene.CreateGameObject(name, parent);
    auto* renderer = effect->AddComponent<SpriteRenderer>();
    renderer->SetSprite(SpriteLibrary::Shared().Get(sprite));
    renderer->SetSortingLayer(SortingLayers::Effects);
    effect->SetActive(false);
    return effect;
}

// The interface's event system (made here unless the interface made one) with its drag
// threshold following the canvas scale.
void FitDragThreshold(Scene& scene) {
    auto* canvas = scene.FindObjectOfType<Canvas>();
    // Without a canvas there is no scale to follow, so no event system is made here either.
    if (!canvas) return;
    auto* events = scene.FindObjectOfType<EventSystem>();
    if (!events) events = scene.CreateGameObject("EventSystem")->AddComponent<EventSystem>();
    auto* fix = events->GetGameObject().AddComponent<DragThresholdFix>();
    fix->myEventSystem = events;
    fix->myCanvas = canvas;
}

// The d-pad's way through the menus: the focus ring lives beside the event system.
void BuildGamepadMenus(Scene& scene, GameObject& managers) {
    // Gives up when the scene has no event system, so this has to run after FitDragThreshold,
    // which may create it.
    auto* events = scene.FindObjectOfType<EventSystem>();
    if (!events) return;
    auto* walker = managers.AddComponent<GamepadMenuWalker>();
    walker->Navigator = events->GetGameObject().AddComponent<FocusNavigator>();
    // May be null when the scene has no attract mode.
    walker->Attract = scene.FindObjectOfType<AttractMode>();
}

} // namespace

void BuildGameScene(Scene& scene) {
    const AppOptions& options = Application::Options();
    // The flags are matched by position, so their order here must follow the order of the fields
    // in the flags type.
    ComfortSettings::SetRunFlags({options.noFlash, options.noShake, options.reducedMotion, options.colourBlindPalette});
    // Zero means that no speed was asked for and clears the run's override; another value, such as
    // 150, is passed on as a percentage.
    GameSpeed::SetRunPercent(options.gameSpeed != 0 ? std::optional<int>(options.gameSpeed) : std::nullopt);
    // Has to come before the recorder is chosen at the end, because that choice asks whether
    // counting is on.
    if (options.noStatistics) PlayRecords::SetCounting(false);
    // The scene plays from the run's seed however it was reached (straight, or after the
    // consent question), so a replay that starts here plays the same numbers.
    Random::Seed(Random::CurrentSeed());
    // Numbers drawn from here on follow the reseeding, so a step that draws some while building
    // cannot be moved without changing the numbers that come after it.
    Transform& cameraHolder = BuildCamera(scene);

    // The heroine is made a child of this object, which stays at the world origin.
    GameObject* managers = scene.CreateGameObject("Managers");
    auto* manager = managers->AddComponent<GameManager>();
    ConfigureLevels(scene, *managers->AddComponent<LevelsManager>());
    managers->AddComponent<PlayerController>();
    auto* view = managers->AddComponent<ViewManager>();
    managers->AddComponent<AdsController>();
    auto* buildSettings = managers->AddComponent<BuildSettings>();
    for (const auto& [name, value] : Application::Options().buildSettings) buildSettings->Set(name, value);
    BuildGameAudio(scene).GetGameObject().AddComponent<GameMusic>();

    manager->CameraHolder = &cameraHolder;
    // The manager keeps the address of the shared prefab, not a copy of it.
    manager->MirelTemplate = &HeroinePrefab();
    manager->EffectsHolder = &scene.CreateGameObject("Effects Holder")->GetTransform();
    // Both effect objects must be in place before BuildGameParticles, which attaches the streaks
    // and the celebration to them and skips whichever is null.
    manager->FastFallEffect = BuildEffect(scene, "Fast Fall", "sprites/mirel/mirel_fastfall.svg", nullptr);
    manager->FastFallEffect->AddComponent<MirelFollower>();
    // The win's fireworks are particles (FinishCelebration); the object marks where they centre.
    manager->FireworksFX = scene.CreateGameObject("Fireworks");
    manager->FireworksFX->SetActive(false);

    BuildTunnelWorld(scene, *manager);
    BuildGameEffects(scene, *manager, cameraHolder);
    BuildGameParticles(scene, *manager);
    // The HUD comes before the interface because the interface takes it as the game screen's
    // content.
    GameObject& hud = BuildGameHud(scene, *manager);
    BuildGameInterface(scene, *view, *manager, hud);
    // Looks up the canvas and event system in the scene, so it has to follow the HUD and
    // interface.
    FitDragThreshold(scene);
    BuildGamepadMenus(scene, *managers);
    // Reads the continue popup from the screen manager, so it must stay after BuildGameInterface.
    // The sponsored screen's pictures are shared with the popup by pointer.
    view->ContinueGamePopup->VideoPictures = BuildSponsoredScreen(scene).Content->GetComponent<PicturesOnDemand>();
    managers->AddComponent<FrameRateCounter>();
    RegisterGameReport();

    managers->AddComponent<LevelOutcomeRecorder>();
    managers->AddComponent<StatisticsCounter>();
    managers->AddComponent<PlayCounter>();
    // An autoplay run gets its play bot and interface bot at once. Otherwise the attract mode, if
    // there is one, receives a function that makes a play bot when called.
    if (Application::Options().autoplay) {
        managers->AddComponent<AutoplayBot>();
        managers->AddComponent<InterfaceAutoplay>();
    } else if (auto* attract = scene.FindObjectOfType<AttractMode>()) {
        // The demo's own bot, made for the first demo; an --autoplay run never idles.
        attract->MakeBot = [managers]() -> Component* { return managers->AddComponent<AutoplayBot>(); };
    }
    // Last, where the bot's clicks happen: a replay presses them at the same point.
    if (ReplayPlayer::HasPending()) {
        // A pending replay rules out recording, so a replayed run is not recorded again.
        managers->AddComponent<ReplayPlayer>();
    } else if (PlayRecords::Counting() && !AppServices::DataFolder().empty()) {
        // Recording needs both statistics counting and a data folder. A run started with
        // noStatistics therefore gets no recorder, though it can still play a pending replay.
        managers->AddComponent<ReplayRecorder>();
    }
}

// Stores only the builder under the scene's name, so this must be called before that scene is
// asked for.
void RegisterGameScene() { SceneManager::Register(GameSceneName, BuildGameScene); }
