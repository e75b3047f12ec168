#pragma once

#include "platform/core/Component.hpp"

class GameManager;

// TEMPORARY, until the main and game screens exist: starts a level as soon as the game
// scene is up and, 2 seconds after a level ends, clears it and prepares the next one
// (after a completed level the stored level number advances and a new theme is drawn,
// as the game screen will do; a lost level is replayed). Remove it when the game
// screen drives the level's lifecycle.
class LevelLoopGlue : public Component {
public:
    static constexpr float PauseBetweenLevels = 2.0f;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // The manager subscribed to, so unsubscribing at teardown needs no lookup.
    Ref<GameManager> subscribed;
    void StartLevel();
    void OnLevelSuccessed();
    void OnLevelFailed();
    void ScheduleNext(bool advance);
};
