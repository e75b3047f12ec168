#include "platform/ui/PicturesOnDemand.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/RectTransform.hpp"

PicturesOnDemand* PicturesOnDemand::Of(const Component* part) {
    return part ? part->GetGameObject().GetComponent<PicturesOnDemand>() : nullptr;
}

void PicturesOnDemand::Hold() {
    if (holds++ > 0) return;
    RenderBackend* backend = RenderBackend::Active();
    const RectTransform* rect = GetGameObject().GetComponent<RectTransform>();
    Canvas* canvas = rect ? rect->RootCanvas() : nullptr;
    // Without a backend or a canvas there is nothing to prepare: drawing makes them.
    if (!backend || !canvas) return;
    requests.clear();
    canvas->ListRastersOf(*this, requests);
    backend->HoldAhead(requests);
    heldWith = backend;
}

void PicturesOnDemand::Release() {
    if (holds == 0 || --holds > 0) return;
    LetGo();
}

PicturesOnDemand::~PicturesOnDemand() { LetGo(); }

void PicturesOnDemand::LetGo() {
    // A backend replaced since the hold took its textures with it.
    if (heldWith && heldWith == RenderBackend::Active()) heldWith->ReleaseAhead(requests);
    heldWith = nullptr;
}
