#pragma once

class InterfaceKit;
class Transform;
class ViewManager;

// The popups of the game scene on the interface canvas, hidden, registered with the
// screen manager and wired to their buttons. Every panel is the storybook card, centred.
void BuildInterfacePopups(const InterfaceKit& kit, Transform& canvas, ViewManager& view);
