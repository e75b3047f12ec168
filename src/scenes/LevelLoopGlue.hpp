#pragma once

#include "gameplay/LevelEndListener.hpp"

// TEMPORARY, until the main and game screens exist: starts a level as soon as the game
// scene is up and, 2 seconds after a level ends, clears it and prepares the next one
// (after a completed level the win sound plays, the stored level number advances and a
// new theme is drawn, as the game screen will do; a lost level is replayed). Remove it
// when the game screen drives the level's lifecycle.
class LevelLoopGlue : public LevelEndListener {
public:
    static constexpr float PauseBetweenLevels = 2.0f;

    void Start() override;

protected:
    void OnLevelSuccessed() override;
    void OnLevelFailed() override;

private:
    void StartLevel();
    void ScheduleNext(bool advance);
};
