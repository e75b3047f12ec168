#pragma once

#include <cstdint>
#include <string>

#include "gameplay/Replay.hpp"
#include "gameplay/ReplayInput.hpp"
#include "gameplay/LevelEndListener.hpp"

class GameManager;

// Saves every level played as a replay in the data folder's replays/ (the last
// KeptReplays kept): the session's seed and starting state from the scene's first
// frame, its input as the frames on which it changed, and how the level ended
// (completed, failed, or left from the pause popup). A replay holds the whole session
// up to its level, so the level plays again exactly as it did after the ones before it
// (pooled items keep what earlier levels did to them).
//
// Added to the game scene only when levels count (PlayRecords) and there is a data
// folder; nothing it does reaches the simulation.
class ReplayRecorder : public LevelEndListener {
public:
    static constexpr std::size_t KeptReplays = 20;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // The session's replay so far, ending as the level in play would end now.
    const Replay& Recording() const { return recording; }
    // Where the last replay went; empty before the first.
    const std::string& LastSaved() const { return lastSaved; }

    // How the level in play ends if it ends now: the manager's score, lives and state hash.
    static Replay::End EndNow(const GameManager& manager, std::int64_t frame, Replay::Outcome outcome);
    // The replays folder of a data folder, and the oldest replays beyond `kept` removed.
    static std::string FolderIn(const std::string& dataFolder);
    static void Prune(const std::string& folder, std::size_t kept);

protected:
    void OnLevelPrepared() override;
    void OnLevelSuccessed() override { FinishLevel(Replay::Outcome::Completed); }
    void OnLevelFailed() override { FinishLevel(Replay::Outcome::Failed); }
    void OnLevelClearing() override { FinishLevel(Replay::Outcome::Left); }

private:
    void InputFed();
    // What the game learnt of the rewarded video, on the frame it learnt it.
    void VideoSeen(bool ready, int clip);
    void VideoClosed(bool watchedToEnd);
    void FinishLevel(Replay::Outcome outcome);
    void Save();
    // The frame being played: during the frame's input (a script's click) it is the one
    // about to be counted.
    std::int64_t FrameNow() const;

    Replay recording;
    ReplayInput before;
    ReplayInput now;
    std::int64_t frame = 0;
    bool levelOpen = false;
    std::string lastSaved;
};
