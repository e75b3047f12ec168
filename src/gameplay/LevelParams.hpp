#pragma once

#include "foundation/LevelParamsValues.hpp"
#include "platform/core/Component.hpp"

// One level's parameters as a scene object carries them. The game never changes a
// set at run time; the game manager plays on a copy.
class LevelParams : public Component, public LevelParamsValues {};
