#pragma once

// The opacity hook of fades. A component that draws something with a colour
// (sprite renderer, UI image, UI text) implements it so that Tweener::Fade can find
// it on an object or in an object's subtree.
//
// Contract:
//  - Only components are found: the fade walks the components of the object (and of
//    its descendants, active or not, for a subtree fade) and uses those that
//    implement this interface. Liveness is tracked through the component, so a
//    graphic destroyed during a fade is simply skipped.
//  - Opacity is the alpha of the drawn colour, 0 (invisible) to 1 (opaque);
//    SetOpacity changes only that alpha, never the red, green and blue.
//  - Each graphic fades from its own opacity at the moment the fade starts (after
//    its delay) to the fade's target; graphics added to the subtree later are not
//    part of that fade.
//  - SetOpacity is called once per frame during the tween step; it must not destroy
//    the component synchronously (Scene::Destroy is deferred anyway).
class IFadeable {
public:
    virtual ~IFadeable() = default;
    virtual float Opacity() const = 0;
    virtual void SetOpacity(float opacity) = 0;

protected:
    IFadeable() = default;
    IFadeable(const IFadeable&) = default;
    IFadeable& operator=(const IFadeable&) = default;
};
