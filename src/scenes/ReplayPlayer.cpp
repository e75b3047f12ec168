/*
 * Drives a game scene from a stored replay and turns the comparison into the process's exit code.
 * Prepare writes the stored values and parks the replay; Awake takes it and checks the level data.
 * From then on InputFed counts each frame and feeds its events, Update presses the remaining
 * clicks and moves the cursor on, and the level callbacks compare the end reached with the
 * recorded one. Once done is set by the first verdict, the frame and level callbacks do nothing
 * more.
 */
#include "scenes/ReplayPlayer.hpp"

#include "foundation/KeyBindings.hpp"
#include "foundation/PlayRecords.hpp"
#include "foundation/PlayerData.hpp"
#include "gameplay/GameManager.hpp"
#include "gameplay/LevelDataDigest.hpp"
#include "gameplay/ReplayInput.hpp"
#include "platform/app/Application.hpp"
#include "platform/app/ExitCode.hpp"
#include "platform/core/IClickable.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/input/Input.hpp"
#include "platform/services/ads/AdsSdk.hpp"
#include "scenes/ReplayRecorder.hpp"
#include "scenes/StateHash.hpp"

namespace {

std::string Describe(const Replay::End& end) {
    return std::string(Replay::OutcomeName(end.outcome)) + " on frame " + std::to_string(end.frame) + ", score " +
           std::to_string(end.score) + ", " + std::to_string(end.lives) + " lives, state hash " +
           StateHash::Text(end.stateHash);
}

} // namespace

// The values must be in the store before the scene that plays the replay reads them. s refers into
// replay, so the move into Waiting() has to stay last.
void ReplayPlayer::Prepare(Replay replay, std::string fileName) {
    const Replay::Stored& s = replay.stored;
    PlayerData::SetCurrentLevelNumber(s.currentLevelNumber);
    PlayerData::SetCurrentBackType(static_cast<LevelBackType>(s.currentBackType));
    PlayerData::SetTutorialShowed(s.tutorialShowed);
    PlayerData::SetLevelStartRegistered(s.levelStartRegistered);
    PlayerData::SetGameSpeedPercent(s.gameSpeed);
    PlayerData::SetScreenFlashEnabled(s.screenFlash);
    PlayerData::SetCameraShakeEnabled(s.cameraShake);
    PlayerData::SetReducedMotion(s.reducedMotion);
    PlayerData::SetTapToSteer(s.tapToSteer);
    for (std::size_t i = 0; i < s.keys.size(); ++i) {
        PlayerData::SetBoundKey(KeyBindings::StoreKey(KeyBindings::Actions[i]), s.keys[i]);
    }
    // While counting is off, ReplayRecorder opens no level either, so a playback is not saved as a
    // new replay.
    PlayRecords::SetCounting(false);
    // The recorded answers of the network, not this run's own: a video loads on the
    // network's real time in the window.
    if (replay.version >= 2) AdsSdk::PlayFed();
    Waiting() = {std::move(replay), std::move(fileName)};
}

void ReplayPlayer::Awake() {
    Pending& pending = Waiting();
    if (!pending.replay) {
        Log::Error("ReplayPlayer: no replay was prepared");
        done = true;
        return;
    }
    replay = std::move(*pending.replay);
    fileName = std::move(pending.file);
    // Moving the value out leaves the optional engaged; without this reset HasPending() would
    // still be true and another scene would take an emptied replay.
    pending = {};
    const std::uint64_t digest = LevelDataDigest::Compute();
    if (digest != replay.levelData) {
        Differs("it was recorded on other level data (digest " + StateHash::Text(replay.levelData) + ", now " +
                StateHash::Text(digest) + "): assets/data/ has changed since");
    }
}

void ReplayPlayer::OnEnable() {
    Input::OnFrameInputFed().Subscribe(this, &ReplayPlayer::InputFed);
    LevelEndListener::OnEnable();
}

void ReplayPlayer::OnDisable() {
    Input::OnFrameInputFed().Unsubscribe(this, &ReplayPlayer::InputFed);
    LevelEndListener::OnDisable();
}

// The frame is counted first, so the first one is 1, as in ReplayRecorder. The level may still end
// during its recorded end frame: with an end on 500, frame 500 plays in full and only 501 reports
// a difference. The cursor stays where it is, because Update walks the same events again for its
// own clicks.
void ReplayPlayer::InputFed() {
    if (done) return;
    ++frame;
    if (frame > replay.end.frame) {
        Differs("the recorded level ended " + Describe(replay.end) + "; played back, it has not ended by then");
        return;
    }
    // The frame's events in their recorded order; clicks from the update wait for it.
    for (std::size_t i = next; i < replay.input.size() && replay.input[i].frame == frame; ++i) {
        const Replay::Event& e = replay.input[i];
        if (e.kind != Replay::Kind::Click) ReplayInput::Feed(e, replay.screen);
    }
    Click(Replay::ClickPhase::Input);
}

// Only here, after both click phases, does the cursor pass the frame's events. With events on
// frames 7, 7 and 9, the update of frame 7 leaves it at the 9.
void ReplayPlayer::Update() {
    if (done) return;
    Click(Replay::ClickPhase::Update);
    while (next < replay.input.size() && replay.input[next].frame <= frame) ++next;
}

void ReplayPlayer::Click(Replay::ClickPhase phase) {
    for (std::size_t i = next; i < replay.input.size() && replay.input[i].frame == frame; ++i) {
        const Replay::Event& e = replay.input[i];
        if (e.kind != Replay::Kind::Click || e.phase != phase) continue;
        GameObject* object = GetGameObject().GetScene().Find(e.target);
        IClickable* button = object ? object->GetComponent<IClickable>() : nullptr;
        // A click that cannot be made is only a warning: playback goes on, and the comparison at
        // the level's end gives the verdict.
        if (!button || !button->Click()) {
            Log::Warning("replay '" + fileName + "': frame " + std::to_string(frame) + ": '" + e.target +
                         "' cannot be pressed as it was when recorded");
        }
    }
}

void ReplayPlayer::OnLevelPrepared() {
    if (done) return;
    ++levelsPrepared;
    // Earlier levels of the session are played only to bring the game to the right state: with a
    // levelIndex of 3, the first two pass unchecked.
    if (levelsPrepared != replay.levelIndex) return;
    if (frame != replay.levelStartFrame || PlayerData::CurrentLevelNumber() != replay.levelNumber) {
        Differs("level " + std::to_string(replay.levelNumber) + " was recorded starting on frame " +
                std::to_string(replay.levelStartFrame) + "; played back, level " +
                std::to_string(PlayerData::CurrentLevelNumber()) + " starts on frame " + std::to_string(frame));
    }
}

void ReplayPlayer::LevelEnded(Replay::Outcome outcome) {
    const GameManager* manager = Manager();
    if (done || !manager || levelsPrepared != replay.levelIndex) return;
    // Built by the recorder's own function, so both ends are made alike. The plain frame serves
    // here because InputFed counts it before pressing any click.
    const Replay::End played = ReplayRecorder::EndNow(*manager, frame, outcome);
    if (played == replay.end) {
        Reproduced();
    } else {
        Differs("the level was recorded " + Describe(replay.end) + "; played back, it ended " + Describe(played));
    }
}

void ReplayPlayer::Reproduced() {
    done = true;
    Log::Info("replay '" + fileName + "': level " + std::to_string(replay.levelNumber) + " " + Describe(replay.end) +
              ", as recorded");
    Application::QuitWithCode(ToInt(ExitCode::Ok));
}

// Setting done before asking to quit keeps callbacks that still arrive from feeding input or
// reporting a second result.
void ReplayPlayer::Differs(const std::string& what) {
    done = true;
    Log::Error("replay '" + fileName + "' does not play as recorded: " + what);
    Application::QuitWithCode(ToInt(ExitCode::ReplayDiffers));
}
