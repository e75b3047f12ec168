/*
 * Decides each frame whether the pad belongs to the menus and, if so, turns its button presses
 * into focus moves. The ring's visibility is settled before any button is read, so a frame in
 * which the menus don't own the pad hides the ring and ignores the buttons.
 */
#include "ui/GamepadMenuWalker.hpp"

#include <array>
#include <utility>

#include "platform/input/Gamepad.hpp"
#include "platform/ui/FocusNavigator.hpp"
#include "ui/AttractMode.hpp"
#include "ui/ViewManager.hpp"
#include "ui/screens/GameScreen.hpp"

namespace {

constexpr std::array<std::pair<GamepadButton, FocusNavigator::Direction>, 4> Walks = {{
    {GamepadButton::DpadUp, FocusNavigator::Direction::Up},
    {GamepadButton::DpadDown, FocusNavigator::Direction::Down},
    {GamepadButton::DpadLeft, FocusNavigator::Direction::Left},
    {GamepadButton::DpadRight, FocusNavigator::Direction::Right},
}};

} // namespace

bool GamepadMenuWalker::MenusTakeThePad() const {
    ViewManager* view = ViewManager::Instance();
    if (!view || !Gamepad::Connected() || (Attract && Attract->HoldsInput())) return false;
    const bool inPlay = view->CurrentScreen() == ViewManager::GetScreen<GameScreen>() && view->IsAllPopupsClosed();
    return !inPlay;
}

void GamepadMenuWalker::Update() {
    if (!Navigator) return;
    const bool walking = MenusTakeThePad();
    if (walking != Navigator->Shown()) Navigator->SetShown(walking);
    if (!walking) return;
    Navigator->Focused();
    for (const auto& [button, direction] : Walks) {
        if (Gamepad::GetButtonDown(button)) Navigator->Move(direction);
    }
    // Comes after the walks, so when the d-pad and south go down in one frame, the press follows
    // the move.
    if (Gamepad::GetButtonDown(GamepadButton::South)) Navigator->Press();
}
