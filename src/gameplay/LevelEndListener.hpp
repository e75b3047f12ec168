#pragma once

#include "platform/core/Component.hpp"

class GameManager;

// Base of components that react to the end of a level: subscribes to the game
// manager's OnLevelSuccessed and OnLevelFailed while enabled, and unsubscribes from the
// same manager when disabled (without looking it up again during teardown).
class LevelEndListener : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;

protected:
    virtual void OnLevelSuccessed() {}
    virtual void OnLevelFailed() {}

private:
    void Successed() { OnLevelSuccessed(); }
    void Failed() { OnLevelFailed(); }
    Ref<GameManager> subscribed;
};
