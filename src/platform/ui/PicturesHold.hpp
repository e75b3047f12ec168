#pragma once

#include "platform/core/Object.hpp"
#include "platform/ui/PicturesOnDemand.hpp"

// One hold on a part's pictures (PicturesOnDemand), for whatever can lead to the part
// while it is itself on screen: taken in its OnEnable, released in its OnDisable. It
// reads as none once the part is destroyed, so a release during teardown is safe.
class PicturesHold {
public:
    PicturesHold() = default;
    PicturesHold(const PicturesHold&) = delete;
    PicturesHold& operator=(const PicturesHold&) = delete;
    ~PicturesHold() { Release(); }

    // Holds these pictures (nullptr holds none), letting go of any held before.
    void Take(PicturesOnDemand* pictures);
    void Release();
    bool Holding() const { return static_cast<bool>(held); }

private:
    Ref<PicturesOnDemand> held;
};
