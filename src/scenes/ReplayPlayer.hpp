#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "gameplay/Replay.hpp"
#include "gameplay/LevelEndListener.hpp"
#include "platform/core/AppContext.hpp"

// Plays a replay back in the game scene and checks that its level ends as recorded:
// on the same frame, with the same outcome, score, lives and state hash. The run then
// ends with exit code 0, or 4 with a message naming what differs; a replay recorded
// on other level data is refused the same way before anything is played.
//
// It feeds the recorded touches, keys and focus changes through Input, the pad through
// Gamepad and the rewarded video through the fed ad network with each
// frame's input, presses the recorded clicks from code with the frame's input or, for
// clicks the bot made during the update, from its own Update, which runs last like the
// bot's. Nothing of the run is stored: the store is in memory, the stored values are the
// replay's.
class ReplayPlayer : public LevelEndListener {
public:
    // The replay the next game scene plays back; its stored values go into the store now.
    static void Prepare(Replay replay, std::string fileName);
    static bool HasPending() { return Waiting().replay.has_value(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

protected:
    void OnLevelPrepared() override;
    void OnLevelSuccessed() override { LevelEnded(Replay::Outcome::Completed); }
    void OnLevelFailed() override { LevelEnded(Replay::Outcome::Failed); }
    void OnLevelClearing() override { LevelEnded(Replay::Outcome::Left); }

private:
    void InputFed();
    void LevelEnded(Replay::Outcome outcome);
    // Presses the clicks of this frame made in `phase`.
    void Click(Replay::ClickPhase phase);
    void Reproduced();
    void Differs(const std::string& what);

    // The replay Prepare gave, until the app's game scene takes it.
    struct Pending {
        std::optional<Replay> replay;
        std::string file;
    };
    static Pending& Waiting() { return AppContext::Current().Get<Pending>(); }

    Replay replay;
    std::string fileName;
    std::size_t next = 0;
    std::int64_t frame = 0;
    int levelsPrepared = 0;
    bool done = false;
};
