#pragma once

class InterfaceKit;
class Transform;
class ViewManager;

// The settings popup on the interface canvas: a row per entry of SettingsRows (its
// caption on the left, its buttons on the right), the message line and the back
// button; hidden and registered with the screen manager.
void BuildSettingsPanel(const InterfaceKit& kit, Transform& canvas, ViewManager& view);
