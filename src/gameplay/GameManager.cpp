/*
 * Runs a level as a small state machine: PrepareGame builds it in Preparing, StartGame sets
 * Playing, and Update steps the heroine, camera, tunnel and items while that state holds. Each
 * step measures how far she moved and hands that distance to the camera and the tunnel. Reaching
 * the level's length or losing it sets Finished and raises the matching outcome event; a lost last
 * life may first wait in Paused for the continue popup and the countdown. ClearResources belongs
 * between levels, because PrepareGame creates a new heroine without destroying the old one.
 */
#include "gameplay/GameManager.hpp"

#include <algorithm>
#include <cmath>

#include "foundation/ParticleEffects.hpp"
#include "foundation/PlayerData.hpp"
#include "gameplay/ContinueOffer.hpp"
#include "foundation/GameData.hpp"
#include "gameplay/LevelParams.hpp"
#include "gameplay/LevelsManager.hpp"
#include "heroine/Mirel.hpp"
#include "hud/LevelProgressIndicator.hpp"
#include "hud/LivesIndicator.hpp"
#include "hud/ResumeCountdown.hpp"
#include "platform/render/RenderWorld.hpp"
#include "platform/services/Analytics.hpp"
#include "platform/services/Localization.hpp"
#include "platform/tween/Tweener.hpp"
#include "tunnel/TunnelGenerator.hpp"
#include "tunnel/TunnelItemsGenerator.hpp"
#include "foundation/SceneLink.hpp"
#include "foundation/ScreenGeometry.hpp"

namespace {

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

} // namespace

void GameManager::PrepareGame(std::function<void()> completion) {
    // The member GameState hides the enum of the same name inside the class, hence the leading
    // colons.
    GameState = ::GameState::Preparing;
    ReleaseLevelParams();
    LevelParams = LevelsManager::Instance()->GetLevelParams();
    // Without parameters the level stays in Preparing: completion is not run and OnLevelPrepared
    // is not raised.
    if (!LevelParams) return;
    // Fixed before InitMirel, which scales her speeds by LevelSpeed.
    levelSpeedPercent = GameSpeed::Percent();
    SetEnvironment();
    InitMirel();
    // The level's theme and heroine are in place: rasterise what it can show before play.
    GetGameObject().GetScene().Service<RenderWorld>().RequestWarmup();
    PlayStartAnimation(std::move(completion));
    // A magnet or bonus time left over from the previous level must not run on into this one.
    StopMagnet();
    activeCheshirBonuses.fill(0.0f);
    if (FireworksFX) FireworksFX->SetActive(false);
    secondChanceUsed = false;
    OnLevelPrepared.Invoke();
}

// The previous level's copy of the parameters is no longer read by anyone once a new
// level is prepared; releasing it keeps one copy alive instead of one per level.
void GameManager::ReleaseLevelParams() {
    if (LevelParams) GetGameObject().GetScene().Destroy(&LevelParams->GetGameObject());
    LevelParams = nullptr;
}

const Transform* GameManager::MirelTransform() const { return Mirel ? &Mirel->GetTransform() : nullptr; }

const LevelParamsValues* GameManager::Params() const { return LevelParams; }

void GameManager::SetEnvironment() {
    const Rect screen = ScreenGeometry::Of(GetGameObject().GetScene()).ScreenRect();
    if (TunnelGenerator) {
        LevelsManager* levels = LevelsManager::Instance();
        TunnelGenerator->Init(levels ? levels->GetCurrentBackType() : LevelBackType::NoBack);
    }
    if (TunnelItemsGenerator) TunnelItemsGenerator->Init();
    if (TunnelGenerator) {
        TunnelGenerator->BuildTunnelNext();
        // The first items start half a screen below the origin, at y -5 for a screen 10 high, and
        // reach down to where the tunnel has been built.
        if (TunnelItemsGenerator) TunnelItemsGenerator->BuildNewItems(-screen.height / 2, TunnelGenerator->TunnelY());
        // Keeps the view's edges inside the tunnel: with its left side at -6 and a screen 8 wide,
        // the camera's centre may go from -2 to 2. The maximum is the mirrored minimum, which
        // relies on the tunnel being centred on x = 0.
        cameraMinX = TunnelGenerator->TunnelLeftX() + screen.width / 2;
        cameraMaxX = -cameraMinX;
    }
    if (ProgressIndicator) {
        ProgressIndicator->SetProgress(0.0f);
        ProgressIndicator->ShowLevelNumber(PlayerData::CurrentLevelNumber());
    }
    if (LivesIndicator) LivesIndicator->ResetLives();
    ResetCheshir();
    LocalizeCheshirCaptions();
    UpdateCheshirBonusText();
    tempScore = 0.0f;
    Score = 0;
    UpdateScoreText(true);
    lastCheshirScore = 0;
    InitFinishLine();
}

void GameManager::InitMirel() {
    if (!MirelTemplate) {
        Log::Error("GameManager has no heroine template: the game scene must set MirelTemplate");
        return;
    }
    GameObject* heroine = MirelTemplate->Instantiate(GetGameObject().GetScene(), &GetTransform());
    Mirel = heroine ? heroine->GetComponent<::Mirel>() : nullptr;
    if (!Mirel) {
        Log::Error("GameManager: the heroine template has no Mirel component");
        return;
    }
    const float tunnelWidth = TunnelGenerator ? TunnelGenerator->TunnelWidth() : ScreenGeometry::Of(GetGameObject().GetScene()).ScreenRect().width;
    const float speed = LevelSpeed();
    // MirelHorizontalSpeed divides the tunnel's width, so a larger value makes her slower
    // sideways: width 6, value 2 and a speed factor of 0.5 give 1.5. The vertical value is
    // multiplied directly.
    Mirel->Init(tunnelWidth / LevelParams->MirelHorizontalSpeed * speed, LevelParams->MirelVerticalSpeed * speed,
                FastFallEffect);
    const float height = Mirel->Size().y;
    // She waits above the top edge of the screen: with a height of 2 and a screen 10 high she
    // starts at y 7, and PlayStartAnimation brings her down to 2.
    Mirel->GetTransform().SetLocalPosition({0.0f, height + ScreenGeometry::Of(GetGameObject().GetScene()).ScreenRect().height / 2, 0.0f});
    ScaleMagnetToHeroine();
}

// The completion runs when the one-second move ends; without a heroine there is no move and it is
// not called.
void GameManager::PlayStartAnimation(std::function<void()> completion) {
    if (!Mirel) return;
    auto move = GetGameObject().GetScene().Service<Tweener>().MoveLocalY(Mirel->GetTransform(), Mirel->Size().y, 1.0f);
    move.SetEase(Ease::EaseInQuad);
    if (completion) move.OnComplete(std::move(completion));
}

void GameManager::StartGame() {
    GameState = ::GameState::Playing;
    // The stored flag keeps the event from being reported again for as long as it stays set.
    if (!Demo && !PlayerData::LevelStartRegistered()) {
        Analytics::Report("LevelStarted", {{"Level", PlayerData::CurrentLevelNumber()}});
        PlayerData::SetLevelStartRegistered(true);
    }
}

void GameManager::OnEnable() {
    Scene& scene = GetGameObject().GetScene();
    SceneLink<LevelPlay>::Link(scene, *this);
    SceneLink<CheshirBonuses>::Link(scene, *this);
    SceneLink<ItemCollector>::Link(scene, *this);
    Localization::OnLanguageChanged().Subscribe(this, &GameManager::RelocalizeTexts);
}

void GameManager::OnDisable() {
    Localization::OnLanguageChanged().Unsubscribe(this, &GameManager::RelocalizeTexts);
    Scene& scene = GetGameObject().GetScene();
    SceneLink<ItemCollector>::Unlink(scene, *this);
    SceneLink<CheshirBonuses>::Unlink(scene, *this);
    SceneLink<LevelPlay>::Unlink(scene, *this);
}

void GameManager::Update() {
    // Runs in every state, before the check below, so the score label is still updated while the
    // level is paused or finished.
    UpdateScoreText(false);
    if (GameState != ::GameState::Playing || !Mirel) return;
    StepPlaying();
}

// Order matters here: she moves first, the end of the level is checked next, and only a level
// still in play moves the camera and extends the tunnel. The height is read on both sides of
// UpdateMirel to get this frame's movement.
void GameManager::StepPlaying() {
    const float y0 = Mirel->GetTransform().LocalPosition().y;
    Mirel->UpdateMirel();
    const float mirelDeltaY = Mirel->GetTransform().LocalPosition().y - y0;
    FollowHeroineWithAreas();
    CheckForEndOfLevel();
    UpdateActiveCheshirBonuses();
    if (GameState != ::GameState::Playing) return;
    UpdateCameraPosition(mirelDeltaY);
    if (TunnelGenerator) {
        const float start = TunnelGenerator->TunnelY();
        TunnelGenerator->BuildTunnelNext();
        const float end = TunnelGenerator->TunnelY();
        TunnelGenerator->MoveTunnelBack(mirelDeltaY);
        // Only the stretch just added gets items: if TunnelY went from -40 to -50, they are built
        // for that range, and an unchanged value builds none, so no stretch is filled twice.
        if (start != end && TunnelItemsGenerator) TunnelItemsGenerator->BuildNewItems(start, end);
    }
    if (TunnelItemsGenerator) TunnelItemsGenerator->BuildHeartsCard();
    if (ProgressIndicator) ProgressIndicator->SetProgress(Mirel->Bottom() / LevelParams->LevelLength);
}

void GameManager::CheckForEndOfLevel() {
    if (GameState != ::GameState::Playing) return;
    // She falls towards negative y, hence the absolute value: a level 200 long ends when her top
    // edge reaches -200, that is, once her whole body has passed the end.
    if (std::fabs(Mirel->Top()) < LevelParams->LevelLength) return;
    // Set before the animation and the event, so the check above stops later calls from raising
    // the success again.
    GameState = ::GameState::Finished;
    if (FireworksFX && CameraHolder) {
        const glm::vec3 c = CameraHolder->LocalPosition();
        FireworksFX->GetTransform().SetLocalPosition({c.x, c.y, 0.0f});
        FireworksFX->SetActive(true);
    }
    Mirel->PlayDeathAnimation(nullptr);
    StopMagnet();
    OnLevelSuccessed.Invoke();
}

void GameManager::UpdateCameraPosition(float mirelDeltaY) {
    if (!CameraHolder) return;
    const glm::vec3 holder = CameraHolder->Position();
    float x = Lerp(holder.x, Mirel->GetTransform().Position().x, GameData::CameraInertiaHorizontal);
    x = std::max(x, cameraMinX);
    x = std::min(x, cameraMaxX);
    const float baseHeight = Mirel->BaseSize().y;
    const float target = Mirel->IsReverseMove() ? Mirel->Top() + baseHeight / 2 : Mirel->Bottom() - baseHeight / 2;
    // The camera first moves by her own step and then closes a share of the remaining gap, so the
    // smoothing does not make it trail further behind a fast fall. With the holder at -10, a step
    // of -0.2, a target of -12 and a share of 0.1, it goes to -10.2 and then to -10.38.
    const float y = Lerp(holder.y + mirelDeltaY, target, GameData::CameraInertiaVertical);
    CameraHolder->SetPosition({x, y, holder.z});
    if (EffectsHolder) EffectsHolder->SetPosition({0.0f, y, EffectsHolder->Position().z});
}

void GameManager::ClearResources() {
    // Listeners are told while she still exists. The pointer is cleared afterwards, so a second
    // call raises nothing and Update stops stepping. LevelParams stays until the next PrepareGame
    // releases it.
    if (Mirel) OnLevelClearing.Invoke();
    if (Mirel) GetGameObject().GetScene().Destroy(&Mirel->GetGameObject());
    Mirel = nullptr;
    if (TunnelGenerator) TunnelGenerator->ClearResources();
    if (TunnelItemsGenerator) TunnelItemsGenerator->ClearResources();
    // The particles' world points belong to the level cleared away.
    ParticleEffects::Instance()->Clear();
    if (CameraHolder) CameraHolder->SetPosition({0.0f, 0.0f, CameraHolder->Position().z});
}

void GameManager::PlayDeathAnimation(std::function<void()> completion) {
    if (Mirel) Mirel->PlayDeathAnimation(std::move(completion));
    StopMagnet();
}

void GameManager::OnLastLifeLost() {
    // The flag is set only when a continue is accepted, so the next lost last life in the same
    // level goes straight to LoseGame.
    if (!secondChanceUsed && !Demo) {
        GameState = ::GameState::Paused;
        ShowContinueGamePopup([this](bool secondChance) { OnContinueAnswer(secondChance); });
    } else {
        LoseGame();
    }
}

void GameManager::ShowContinueGamePopup(std::function<void(bool)> result) {
    if (!ContinuePopup) {
        // Without a continue popup there is nobody to accept the offer.
        Log::Warning("GameManager: no continue popup in the scene; the level is lost");
        // Answers at once, so OnContinueAnswer turns the pause into a lost level within the same
        // call.
        if (result) result(false);
        return;
    }
    ContinuePopup->Show([result = std::move(result)](bool secondChance) {
        if (result) result(secondChance);
    });
}

void GameManager::OnContinueAnswer(bool secondChance) {
    if (!secondChance) {
        LoseGame();
        return;
    }
    secondChanceUsed = true;
    // The life is returned before the count starts, while the state is still Paused; play resumes
    // only in ResumeAfterContinue.
    if (LivesIndicator) LivesIndicator->ReceiveLive();
    if (ResumeCountdown) {
        ResumeCountdown->Run([this] { ResumeAfterContinue(); });
    } else {
        ResumeAfterContinue();
    }
}

void GameManager::ResumeAfterContinue() {
    // The level may have been left while the count ran.
    if (GameState != ::GameState::Paused) return;
    if (Mirel) Mirel->EnableGodMode();
    GameState = ::GameState::Playing;
}

void GameManager::LoseGame() {
    GameState = ::GameState::Finished;
    OnLevelFailed.Invoke();
}

void GameManager::ReceiveLife(const glm::vec3& effectPosition) {
    if (!LivesIndicator) return;
    if (!LivesIndicator->IsMaxLives()) {
        LivesIndicator->ReceiveLive();
        return;
    }
    // With all lives present the heart pays points scaled by the combo: at multiplier 3 it is
    // worth three times AdditionalHeartScore. The effect position is used only in this case.
    const int points = CheshirMultiplier() * GameData::AdditionalHeartScore;
    IncreaseScore(points);
    ShowPopupScoreEffect(points, effectPosition);
}
