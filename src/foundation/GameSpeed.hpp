#pragma once

#include <array>
#include <optional>

#include "platform/core/AppContext.hpp"

// How fast a level plays, in percent of the normal speed: the heroine's fall and
// steering and every item mover run at this fraction. Timers (bonuses, the combo
// bonuses, invulnerability) stay in game seconds: a slower level gives the player more
// time to react to what comes, not longer powers.
//
// The player's stored choice (PlayerData::GameSpeedPercent) holds unless the run's
// --game-speed flag gives another, which never changes what is stored. Scores made
// below the normal speed are kept apart from the normal high score.
class GameSpeed {
public:
    static constexpr int Normal = 100;
    static constexpr std::array<int, 3> Choices{100, 85, 70};

    static bool IsChoice(int percent);
    // The run's own speed; nullopt leaves the stored one in force.
    static void SetRunPercent(std::optional<int> percent) { RunPercent() = percent; }
    static int Percent();
    // Percent() / 100; exactly 1 at the normal speed, so normal play is unchanged.
    static float Factor();
    static float FactorOf(int percent) { return static_cast<float>(percent) / 100.0f; }

private:
    struct RunSpeed {
        std::optional<int> percent;
    };
    static std::optional<int>& RunPercent() { return AppContext::Current().Get<RunSpeed>().percent; }
};
