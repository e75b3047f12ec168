/*
 * Collects one growing recording for the whole session and writes a copy of it to disk whenever a
 * counted level ends. Awake takes the starting state, then input changes, clicks made from code
 * and video events are appended with their frame numbers. OnLevelPrepared notes which level is
 * open, and FinishLevel fills in the end and saves. The input is not cleared between levels, so a
 * later file contains the earlier levels' input too. ReplayPlayer reads the events with a forward
 * cursor and needs them in frame order.
 */
#include "scenes/ReplayRecorder.hpp"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <vector>

#include "foundation/GameSpeed.hpp"
#include "foundation/KeyBindings.hpp"
#include "foundation/PlayRecords.hpp"
#include "foundation/PlayerData.hpp"
#include "gameplay/GameManager.hpp"
#include "gameplay/LevelDataDigest.hpp"
#include "hud/LivesIndicator.hpp"
#include "platform/app/AppServices.hpp"
#include "platform/app/Application.hpp"
#include "platform/app/GameFrame.hpp"
#include "platform/core/DurableFile.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/Screen.hpp"
#include "platform/ui/Button.hpp"
#include "scenes/StateHash.hpp"
#include "services/AdNetworkController.hpp"

namespace {

// ReplayPlayer::Prepare writes these same fields back into the store. A setting added here must be
// added there too, or playback starts from another state.
Replay::Stored StoredNow() {
    Replay::Stored s;
    s.currentLevelNumber = PlayerData::CurrentLevelNumber();
    s.currentBackType = static_cast<int>(PlayerData::CurrentBackType());
    s.tutorialShowed = PlayerData::TutorialShowed();
    s.levelStartRegistered = PlayerData::LevelStartRegistered();
    s.gameSpeed = PlayerData::GameSpeedPercent();
    s.screenFlash = PlayerData::ScreenFlashEnabled();
    s.cameraShake = PlayerData::CameraShakeEnabled();
    s.reducedMotion = PlayerData::ReducedMotion();
    s.tapToSteer = PlayerData::TapToSteer();
    for (std::size_t i = 0; i < s.keys.size(); ++i) s.keys[i] = KeyBindings::Key(KeyBindings::Actions[i]);
    return s;
}

Replay::Run RunNow() {
    const AppOptions& options = Application::Options();
    Replay::Run r;
    r.gameSpeed = options.gameSpeed;
    r.noFlash = options.noFlash;
    r.noShake = options.noShake;
    r.reducedMotion = options.reducedMotion;
    r.ads = options.ads;
    r.buildSettings = options.buildSettings;
    return r;
}

// Sortable by time: "20261224-181500-123-level-3.json".
std::string FileName(int level) {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // Only the part below one second is kept: a count of 5123 milliseconds gives 123, printed as
    // "-123".
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    // UTC keeps the names in time order across time zone and daylight saving changes, which Prune
    // depends on.
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    char ms[8];
    std::snprintf(ms, sizeof ms, "-%03d", static_cast<int>(millis));
    return std::string(stamp) + ms + "-level-" + std::to_string(level) + ".json";
}

// Keeps Prune from deleting other files in the folder: a name must start with a digit, contain
// "-level-" and end in .json.
bool IsReplayFile(const std::filesystem::path& path) {
    const std::string name = path.filename().string();
    return path.extension() == ".json" && !name.empty() && name[0] >= '0' && name[0] <= '9' &&
           name.find("-level-") != std::string::npos;
}

} // namespace

// Taken once and not refreshed for later levels, because playback begins at the session's start
// and not at the level's.
void ReplayRecorder::Awake() {
    recording.seed = Random::CurrentSeed();
    recording.levelData = LevelDataDigest::Compute();
    recording.screen = {Screen::Width(), Screen::Height()};
    recording.stored = StoredNow();
    recording.run = RunNow();
    recording.levelIndex = 0;
}

void ReplayRecorder::OnEnable() {
    Input::OnFrameInputFed().Subscribe(this, &ReplayRecorder::InputFed);
    Button::SetCodeClickObserver([this](const Button& button) {
        Replay::Event e;
        e.kind = Replay::Kind::Click;
        e.frame = FrameNow();
        // Playback finds the button again by this object name, so renaming a button's object
        // breaks the clicks in older replays.
        e.target = button.GetGameObject().Name();
        e.phase = GameFrame::CurrentPhase() == FramePhase::Input ? Replay::ClickPhase::Input : Replay::ClickPhase::Update;
        recording.input.push_back(std::move(e));
    });
    AdNetworkController::SetObserver({[this](bool ready, int clip) { VideoSeen(ready, clip); },
                                      [this](bool watchedToEnd) { VideoClosed(watchedToEnd); }});
    LevelEndListener::OnEnable();
}

// The observers hold this object's pointer, so they must be cleared before it goes away.
void ReplayRecorder::OnDisable() {
    Input::OnFrameInputFed().Unsubscribe(this, &ReplayRecorder::InputFed);
    Button::SetCodeClickObserver(nullptr);
    AdNetworkController::SetObserver({});
    LevelEndListener::OnDisable();
}

// With 41 frames counted, a click in the input phase belongs to frame 42, and one during the
// update to frame 41.
std::int64_t ReplayRecorder::FrameNow() const {
    return GameFrame::CurrentPhase() == FramePhase::Input ? frame + 1 : frame;
}

void ReplayRecorder::VideoSeen(bool ready, int clip) {
    Replay::Event e;
    e.frame = FrameNow();
    e.kind = ready ? Replay::Kind::VideoReady : Replay::Kind::VideoGone;
    e.clip = ready ? clip : 0;
    recording.input.push_back(e);
}

void ReplayRecorder::VideoClosed(bool watchedToEnd) {
    Replay::Event e;
    e.frame = FrameNow();
    e.kind = Replay::Kind::VideoClosed;
    e.watchedToEnd = watchedToEnd;
    recording.input.push_back(e);
}

void ReplayRecorder::InputFed() {
    ++frame;
    now.Take();
    now.AppendChanges(before, frame, recording.input);
    // This frame's input becomes the state that the next frame is compared with, so a held key
    // adds no event on every frame.
    std::swap(before, now);
}

void ReplayRecorder::OnLevelPrepared() {
    const GameManager* manager = Manager();
    if (!manager) return;
    // A level the game plays by itself is no replay of the player's.
    levelOpen = PlayRecords::Counting() && !manager->Demo;
    // Demo levels are counted too, although they are not saved: ReplayPlayer numbers levels by the
    // same callback, and skipping one here would make it check the wrong level.
    ++recording.levelIndex;
    recording.levelNumber = PlayerData::CurrentLevelNumber();
    recording.levelStartFrame = FrameNow();
    recording.levelSpeed = manager->LevelSpeedPercent();
}

Replay::End ReplayRecorder::EndNow(const GameManager& manager, std::int64_t frame, Replay::Outcome outcome) {
    Replay::End end;
    end.frame = frame;
    end.outcome = outcome;
    end.score = manager.Score;
    end.lives = manager.LivesIndicator ? manager.LivesIndicator->LivesCount() : 0;
    end.stateHash = StateHash::Compute(manager);
    return end;
}

// The first outcome wins. Clearing a level that was already completed or failed arrives here again
// as Left, finds levelOpen false and writes no second file.
void ReplayRecorder::FinishLevel(Replay::Outcome outcome) {
    const GameManager* manager = Manager();
    if (!levelOpen || !manager) return;
    levelOpen = false;
    recording.end = EndNow(*manager, FrameNow(), outcome);
    Save();
}

void ReplayRecorder::Save() {
    const std::string folder = FolderIn(AppServices::DataFolder());
    const std::string path = folder + "/" + FileName(recording.levelNumber);
    std::string error;
    if (!DurableFile::Write(path, recording.Serialize(), error)) {
        Log::Warning("the level's replay is not saved: " + error);
        return;
    }
    // Set only after a successful write, so a failed save leaves the previous path in place.
    // Pruning follows the write, so the new file counts among those kept.
    lastSaved = path;
    Prune(folder, KeptReplays);
}

std::string ReplayRecorder::FolderIn(const std::string& dataFolder) { return dataFolder + "/replays"; }

// Sorting by name puts the oldest first. With 23 replays and 20 kept, indices 0 to 2 are removed.
// A folder that cannot be opened yields no entries and nothing happens; a file that cannot be
// removed is logged and the rest are still tried.
void ReplayRecorder::Prune(const std::string& folder, std::size_t kept) {
    std::error_code ec;
    std::vector<std::filesystem::path> replays;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.is_regular_file(ec) && IsReplayFile(entry.path())) replays.push_back(entry.path());
    }
    if (replays.size() <= kept) return;
    std::sort(replays.begin(), replays.end());
    for (std::size_t i = 0; i + kept < replays.size(); ++i) {
        if (!std::filesystem::remove(replays[i], ec)) Log::Warning("old replay '" + replays[i].string() + "' is not removed: " + ec.message());
    }
}
