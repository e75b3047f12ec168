#pragma once

#include <glm/glm.hpp>

class InterfaceKit;
class SettingsPopup;

// The settings popup's panel: nearly the reference canvas's height.
constexpr glm::vec2 SettingsPanelSize{1010.0f, 1860.0f};

// Fills the settings popup's panel: a row per entry of SettingsRows (its caption on the
// left, its buttons on the right), the title, the message line and the back button.
void BuildSettingsPanel(const InterfaceKit& kit, SettingsPopup& popup);
