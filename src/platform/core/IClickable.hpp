#pragma once

// A component that can be pressed by name: the headless script's "click <ObjectName>"
// finds the object through Scene::Find and presses its first IClickable component
// (the UI Button implements it). Click runs the same action as a real press would and
// returns false (doing nothing) when the target cannot be pressed now (not interactable).
class IClickable {
public:
    virtual ~IClickable() = default;
    virtual bool Click() = 0;
};
