#pragma once

#include "platform/core/Component.hpp"

// The first scene's one job: the consent scene until the consent question has been
// answered once, the game scene from then on.
class loading : public Component {
public:
    static constexpr const char* SceneName = "Loading";

    void Start() override;
};
