#pragma once

#include <functional>

// What the game manager needs of the continue popup: show it, and when it closes, hand
// over once whether the player earned the continue. The popup implements it; the game
// scene wires it to the game manager.
class ContinueOffer {
public:
    virtual ~ContinueOffer() = default;
    virtual void Show(std::function<void(bool secondChance)> onClose) = 0;
};
