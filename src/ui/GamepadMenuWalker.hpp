#pragma once

#include "platform/core/Component.hpp"

class AttractMode;
class FocusNavigator;

// The gamepad's way through the screens and popups: while a pad is connected and no
// level is in play under the player's hands (on the main and tutorial screens, and
// whenever a popup is open, but not while a demo plays) the focus ring shows on a
// button, the d-pad walks it and the south button presses the focused button. In play
// the d-pad and south steer and take the combo instead (PlayerController).
class GamepadMenuWalker : public Component {
public:
    // Set by the scene; without an attract mode none ever plays.
    FocusNavigator* Navigator = nullptr;
    AttractMode* Attract = nullptr;

    // Whether the menus take the pad now.
    bool MenusTakeThePad() const;

    void Update() override;
};
