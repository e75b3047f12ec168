/*
 * Counts quiet time on the idle main screen, then runs demo levels until the player acts. Update
 * has two states, told apart by running: StartDemo and StopDemo switch between them, and
 * PlayDemoLevel is called again after each finished level. The back key is held from StartDemo
 * until an Update in a later frame than StopDemo, so its release lags the end of the demo.
 */
#include "ui/AttractMode.hpp"

#include <cmath>

#include "foundation/ComfortSettings.hpp"
#include "foundation/StringExtensions.hpp"
#include "gameplay/GameManager.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/Gamepad.hpp"
#include "platform/input/Input.hpp"
#include "platform/ui/Text.hpp"
#include "ui/ViewManager.hpp"
#include "ui/screens/MainScreen.hpp"

namespace {

// The label breathes slowly, between these opacities.
constexpr float LabelLow = 0.55f;
constexpr float LabelHigh = 1.0f;
constexpr float LabelPulsesPerSecond = 0.5f;

void SetShown(GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

} // namespace

bool AttractMode::HoldsInput() const { return running || endedFrame == Time::FrameCount(); }

// Compares the input counter with the value seen last and stores the new one, so Update calls it
// before branching; a skipped call would let old input show up later as a fresh action.
bool AttractMode::PlayerActed() {
    const std::uint64_t actions = Input::PlayerActions();
    const bool acted = actions != seenActions || Input::TouchCount() > 0 || Gamepad::Active();
    seenActions = actions;
    return acted;
}

bool AttractMode::IdleScreen() const {
    const ViewManager* view = ViewManager::Instance();
    // A window in the background plays no demo to nobody.
    return view && Input::HasFocus() && view->CurrentScreen() == ViewManager::GetScreen<MainScreen>() &&
           view->IsAllPopupsClosed();
}

void AttractMode::Update() {
    const bool acted = PlayerActed();
    if (running) {
        if (acted) {
            StopDemo();
            return;
        }
        PulseLabel();
        GameManager* manager = GameManager::Instance();
        // A missing manager or any other state zeroes the timer, so reaching NextLevelSeconds also
        // proves that the manager exists, which PlayDemoLevel relies on.
        finishedFor = manager && manager->GameState == GameState::Finished ? finishedFor + Time::DeltaTime() : 0.0f;
        if (finishedFor >= NextLevelSeconds) PlayDemoLevel();
        return;
    }
    // The back key stays held for the frame after the demo, which took its press.
    if (holdingBack && endedFrame != Time::FrameCount()) {
        Input::ReleaseBackKey(this);
        holdingBack = false;
    }
    if (acted || !IdleScreen()) {
        idle = 0.0f;
        return;
    }
    idle += Time::DeltaTime();
    if (idle >= IdleSeconds) StartDemo();
}

void AttractMode::StartDemo() {
    GameManager* manager = GameManager::Instance();
    if (!bot && MakeBot) bot = MakeBot();
    // Leaves idle as it is, so the next quiet frame tries again.
    if (!manager || !bot) return;
    running = true;
    idle = 0.0f;
    ++demos;
    Log::Info("attract mode: a demo level starts");
    Input::HoldBackKey(this);
    holdingBack = true;
    SetShown(Backdrop, false);
    SetShown(Veil, true);
    if (Label) Label->SetText(StringExtensions::Localize("game_demo"));
    // Set before PlayDemoLevel, so the first level is already prepared as a demo.
    manager->Demo = true;
    bot->SetEnabled(true);
    PlayDemoLevel();
}

void AttractMode::PlayDemoLevel() {
    GameManager* manager = GameManager::Instance();
    finishedFor = 0.0f;
    manager->ClearResources();
    manager->PrepareGame([manager] { manager->StartGame(); });
}

void AttractMode::StopDemo() {
    running = false;
    endedFrame = Time::FrameCount();
    Log::Info("attract mode: back to the menu");
    if (bot) bot->SetEnabled(false);
    if (GameManager* manager = GameManager::Instance()) {
        // Demo stays set until the level is abandoned and its resources cleared, so both steps
        // still run as part of the demo.
        manager->AbandonLevel();
        manager->ClearResources();
        manager->Demo = false;
    }
    SetShown(Veil, false);
    SetShown(Backdrop, true);
}

void AttractMode::PulseLabel() const {
    if (!Label) return;
    float level = LabelHigh;
    if (!ComfortSettings::ReducedMotion()) {
        const double phase = Time::TimeSinceStart() * LabelPulsesPerSecond * 2.0 * 3.14159265358979;
        // The sine is mapped to 0..1 first: -1 gives 0.55, 0 gives 0.775 and 1 gives 1.0, with one
        // cycle every 2 seconds.
        level = LabelLow + (LabelHigh - LabelLow) * 0.5f * (1.0f + static_cast<float>(std::sin(phase)));
    }
    Label->SetOpacity(level);
}

// Only at the scene's end: a demo's level goes with the scene.
void AttractMode::OnDisable() {
    if (holdingBack) Input::ReleaseBackKey(this);
    holdingBack = false;
}
