#pragma once

#include <array>
#include <functional>
#include <string>

#include "foundation/CheshirBonuses.hpp"
#include "foundation/GameSpeed.hpp"
#include "foundation/LevelPlay.hpp"
#include "foundation/NumberFormat.hpp"
#include "foundation/Singleton.hpp"
#include "foundation/SoundType.hpp"
#include "foundation/GameEnums.hpp"
#include "gameplay/PlayStats.hpp"
#include "platform/core/Event.hpp"
#include "platform/core/Prefab.hpp"
#include "tunnel/ItemCollector.hpp"

class BaseBonus;
class BaseCard;
class BaseRose;
class CameraShake;
class CheshirIndicator;
class ContinueOffer;
class FinishLine;
class LevelParams;
class LevelProgressIndicator;
class LivesIndicator;
class Mirel;
class MirelBlast;
class MirelMagnet;
class ObjectsPool;
class RectTransform;
class ScreenFlash;
class ResumeCountdown;
class Sprite;
class Text;
class TunnelGenerator;
class TunnelItem;
class TunnelItemsGenerator;

// The manager of play: prepares a level, steps it frame by frame while it is played,
// keeps the camera on the heroine, ends it at its length, pauses and resumes, offers the
// continue once per level when the last life is lost, and clears it away.
//
// Its operations are split over files: GameManager.cpp (the level's lifecycle and the
// frame), GameManagerScoring.cpp (collection reports and the score),
// GameManagerCheshir.cpp (the combo bonuses).
//
// The heroine and the tunnel's items ask it what they need through the small interfaces
// declared beside them (LevelPlay, CheshirBonuses, ItemCollector); it links itself in
// as their answer while it is enabled.
class GameManager : public Singleton<GameManager>, public LevelPlay, public CheshirBonuses, public ItemCollector {
public:
    // Scene wiring.
    ::TunnelGenerator* TunnelGenerator = nullptr;
    ::TunnelItemsGenerator* TunnelItemsGenerator = nullptr;
    RectTransform* ScoreHolder = nullptr;
    Transform* CameraHolder = nullptr;
    const Prefab* MirelTemplate = nullptr;
    LevelProgressIndicator* ProgressIndicator = nullptr;
    ::LivesIndicator* LivesIndicator = nullptr;
    ::CheshirIndicator* CheshirIndicator = nullptr;
    Text* ScoreText = nullptr;
    GameObject* CheshirBonusButton = nullptr;
    Text* CheshirBonusText = nullptr;
    ::FinishLine* FinishLine = nullptr;
    GameObject* FireworksFX = nullptr;
    GameObject* CheshirEffect = nullptr;
    ObjectsPool* EffectsPool = nullptr;
    Transform* EffectsHolder = nullptr;
    GameObject* FastFallEffect = nullptr;
    ::ScreenFlash* ScreenFlash = nullptr;
    // Counts the level back in after a continue; without it play goes on at once.
    ::ResumeCountdown* ResumeCountdown = nullptr;
    ::MirelMagnet* MirelMagnet = nullptr;
    ::MirelBlast* MirelBlast = nullptr;
    const Sprite* BlastButtonSprite = nullptr;
    const Sprite* LifeButtonSprite = nullptr;
    const Sprite* RoseButtonSprite = nullptr;
    const Sprite* MagnetButtonSprite = nullptr;
    const Sprite* BlastButtonSpritePressed = nullptr;
    const Sprite* LifeButtonSpritePressed = nullptr;
    const Sprite* RoseButtonSpritePressed = nullptr;
    const Sprite* MagnetButtonSpritePressed = nullptr;
    // The continue popup; without one, a lost last life fails the level.
    ContinueOffer* ContinuePopup = nullptr;
    // Shakes the main camera's picture on hits.
    ::CameraShake* CameraShake = nullptr;

    // State readable by everyone, changed only here.
    ::GameState GameState = ::GameState::Preparing;
    ::LevelParams* LevelParams = nullptr;
    ::Mirel* Mirel = nullptr;
    int Score = 0;
    // A level the attract mode plays: it reports no analytics event, stores nothing and
    // is lost at its last life without the continue offer. Set before PrepareGame.
    bool Demo = false;
    Event OnLevelSuccessed;
    Event OnLevelFailed;
    // Raised at the end of a PrepareGame that set a level up.
    Event OnLevelPrepared;
    // Raised by ClearResources while a level is set up, before anything is cleared: a
    // level left for the menu or played again from the pause popup ends here.
    Event OnLevelClearing;

    // Where she is, for what flies to her (magnetised items); nullptr without her.
    const Transform* MirelTransform() const override;

    bool IsGamePlaying() const override { return GameState == ::GameState::Playing; }
    bool IsGamePaused() const override { return GameState == ::GameState::Paused; }
    const LevelParamsValues* Params() const override;

    void PrepareGame(std::function<void()> completion);
    void StartGame();
    void PauseLevel() { GameState = ::GameState::Paused; }
    void ResumeLevel() { GameState = ::GameState::Playing; }
    // Ends the level at once with no outcome raised (a demo level the player interrupts).
    void AbandonLevel() { GameState = ::GameState::Finished; }
    void PlayDeathAnimation(std::function<void()> completion);
    void ClearResources();
    void Update() override;
    // Links the manager in as the level's answer to the heroine and the items, and lets a
    // language chosen in the game reach the score label and the combo button at once.
    void OnEnable() override;
    void OnDisable() override;

    // Collection reports from the items.
    void NotifyRoseCollected(BaseRose& rose) override;
    void NotifyCardCollected(BaseCard& card) override;
    void NotifyBonusCollected(BaseBonus& bonus) override;
    // The combo bonuses.
    void ActivateCheshirBonus() override;
    bool IsCheshirBonusActive(CheshirBonusState state) const override;

    // A card took the last life: offer the continue once per level, else lose.
    void OnLastLifeLost();
    // A life back, or points when all lives are there (the heart bonus and combo).
    void ReceiveLife(const glm::vec3& effectPosition);

    float CameraMinX() const { return cameraMinX; }
    float CameraMaxX() const { return cameraMaxX; }
    bool SecondChanceUsed() const { return secondChanceUsed; }
    float DisplayedScore() const { return tempScore; }
    const PlayStats& Stats() const { return stats; }
    // The game speed of the level in play (GameSpeed), fixed when it is prepared: the
    // heroine and the item movers run at this fraction of their speeds.
    int LevelSpeedPercent() const { return levelSpeedPercent; }
    float LevelSpeed() const override { return GameSpeed::FactorOf(levelSpeedPercent); }

    // The pool names of the effects and score labels.
    static const std::string& PopupScorePoolName();
    static const std::string& CollectionEffectPoolName(RoseType type);
    static const std::string& CollectionEffectPoolName(BonusType type);

private:
    void SetEnvironment();
    void InitMirel();
    void PlayStartAnimation(std::function<void()> completion);
    void StepPlaying();
    void CheckForEndOfLevel();
    void UpdateCameraPosition(float mirelDeltaY);
    void ShowContinueGamePopup(std::function<void(bool)> result);
    void OnContinueAnswer(bool secondChance);
    // Play goes on after a continue, with the invulnerability of a fresh hit.
    void ResumeAfterContinue();
    void LoseGame();
    void ReleaseLevelParams();

    // Scoring (GameManagerScoring.cpp).
    void IncreaseScore(int points);
    void UpdateScoreText(bool immediate);
    void ShowPopupScoreEffect(int points, const glm::vec3& worldPosition);
    void ShowRoseCollectedEffect(BaseRose& rose);
    void ShowBonusCollectedEffect(BaseBonus& bonus);
    void ShowCollectedEffect(const std::string& poolName, const glm::vec3& worldPosition);
    void UtilizeItem(TunnelItem& item);
    // Every sound of play here is an ordinary one: silent when sound is switched off.
    static void PlaySound(SoundType sound);
    // The hit of a card on the unprotected heroine: a life, the combo, flash and shake.
    void LoseLife();
    void BreakBubble();
    void ShakeCamera(float magnitude, float roughness);
    void RumbleGamepad(float strength, float seconds);
    void InitFinishLine();
    // Combo bonuses (GameManagerCheshir.cpp).
    void ScaleMagnetToHeroine();
    void FollowHeroineWithAreas();
    void ResetCheshir();
    void UpdateCheshirBonusText();
    void UpdateActiveCheshirBonuses();
    void DeactivateCheshirBonus(CheshirBonusState state);
    void SetCheshirBonusTime(CheshirBonusState state, float seconds);
    void ShowCheshirEffect();
    // The combo button's captions in the player's language, looked up when a level is
    // set up so that a changing offer costs no lookup (and no heap) during play.
    void LocalizeCheshirCaptions();
    // The score label and the combo button in a language chosen during the level.
    void RelocalizeTexts();
    void StopMagnet();
    int CheshirMultiplier() const;

    float cameraMinX = 0.0f;
    float cameraMaxX = 0.0f;
    int lastCheshirScore = 0;
    // The offer the combo button shows.
    CheshirBonusState shownOffer = CheshirBonusState::None;
    std::array<std::string, 4> cheshirCaptions;
    float tempScore = 0.0f;
    // The number the score label shows and the label's text, rewritten in place.
    int shownScore = -1;
    NumberFormat scoreFormat;
    std::string scoreTextBuffer;
    bool secondChanceUsed = false;
    int levelSpeedPercent = GameSpeed::Normal;
    PlayStats stats;
    // Seconds left of each running combo bonus, by CheshirBonusState; 0 when it does not
    // run. A fixed table, so starting and ending bonuses allocates nothing.
    std::array<float, 5> activeCheshirBonuses{};
};
