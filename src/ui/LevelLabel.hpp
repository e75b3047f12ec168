#pragma once

#include <string>

// The caption of a level as the main screen and the pause popup show it: the localised
// word for level and the number, joined by a space ("Level 3").
class LevelLabel {
public:
    static std::string Text(int level);
};
