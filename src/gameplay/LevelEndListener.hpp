#pragma once

#include "platform/core/Component.hpp"

class GameManager;

// Base of components that follow the levels: subscribes to the game manager's
// OnLevelPrepared, OnLevelSuccessed, OnLevelFailed and OnLevelClearing while enabled,
// and unsubscribes from the same manager when disabled (without looking it up again
// during teardown).
class LevelEndListener : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;

protected:
    virtual void OnLevelPrepared() {}
    virtual void OnLevelSuccessed() {}
    virtual void OnLevelFailed() {}
    // A level set up is being cleared away (left from the pause popup, played again,
    // or after its end).
    virtual void OnLevelClearing() {}
    // The manager subscribed to; none while disabled.
    GameManager* Manager() const { return subscribed.Get(); }

private:
    void Prepared() { OnLevelPrepared(); }
    void Successed() { OnLevelSuccessed(); }
    void Failed() { OnLevelFailed(); }
    void Clearing() { OnLevelClearing(); }
    Ref<GameManager> subscribed;
};
