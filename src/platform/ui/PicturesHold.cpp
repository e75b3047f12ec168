/*
 * Pairs a Hold with one Release, dropping the old hold before taking another.
 */
#include "platform/ui/PicturesHold.hpp"

void PicturesHold::Take(PicturesOnDemand* pictures) {
    Release();
    held.Reset(pictures);
    if (pictures) pictures->Hold();
}

void PicturesHold::Release() {
    if (PicturesOnDemand* pictures = held.Get()) pictures->Release();
    held.Reset();
}
