#pragma once

#include "platform/core/Component.hpp"
#include "platform/tween/IFadeable.hpp"

// Opacity and touch switches for a whole subtree of the UI. Alpha multiplies down
// through nested groups (unless a group ignores its parents), and multiplies every
// graphic's own colour alpha when drawn. Interactable off disables the buttons below;
// BlocksRaycasts off lets touches pass through the subtree's graphics.
//
// It is a fade target (IFadeable): a fade of the group's object fades the subtree as a
// whole. A fade WithChildren over a subtree that also holds graphics would fade both
// the group and those graphics (the opacities multiply): fade one or the other.
class CanvasGroup : public Component, public IFadeable {
public:
    float Alpha() const { return alpha; }
    // Clamped to 0..1.
    void SetAlpha(float value);
    float Opacity() const override { return alpha; }
    void SetOpacity(float value) override { SetAlpha(value); }

    bool Interactable() const { return interactable; }
    void SetInteractable(bool value) { interactable = value; }
    bool BlocksRaycasts() const { return blocksRaycasts; }
    void SetBlocksRaycasts(bool value) { blocksRaycasts = value; }
    bool IgnoreParentGroups() const { return ignoreParentGroups; }
    void SetIgnoreParentGroups(bool value) { ignoreParentGroups = value; }

    void Awake() override;

private:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};
