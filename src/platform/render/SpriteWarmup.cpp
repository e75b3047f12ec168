#include "platform/render/SpriteWarmup.hpp"

#include <algorithm>

#include "platform/core/Scene.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/SpriteLibrary.hpp"
#include "platform/render/SpriteRasterSource.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/render/SpriteTextureCache.hpp"


std::vector<SpriteRasterRequest> SpriteWarmup::Collect(Scene& scene, const Camera* camera, glm::ivec2 screenPixels) {
    std::vector<SpriteRasterRequest> requests;
    for (const auto& object : scene.Objects()) {
        for (const auto& component : object->Components()) {
            if (auto* source = dynamic_cast<SpriteRasterSource*>(component.get())) source->ListRasters(requests);
            const auto* renderer = dynamic_cast<const SpriteRenderer*>(component.get());
            if (!camera || !renderer || !renderer->GetSprite()) continue;
            // Any growth but 1 is an animation that scales it up from nothing.
            const bool grows = renderer->RasterGrowth() != 1.0f;
            SpriteLibrary::Shared().ForEachInGroup(*renderer->GetSprite(), [&](const Sprite& sprite) {
                glm::ivec2 pixels = renderer->RasterPixels(sprite, *camera, screenPixels);
                if (pixels.x <= 0 || pixels.y <= 0) return;
                requests.push_back({&sprite, pixels});
                // An effect that grows in its animation (a bubble popping in from nothing,
                // the blast's wave) passes through every size below its largest: a rung
                // every stand-in ratio down, so one of them serves each moment of it.
                while (grows && std::max(pixels.x, pixels.y) / SpriteTextureCache::MaxStandInRatio >=
                                    SpriteTextureCache::AnyStandInSide) {
                    pixels /= SpriteTextureCache::MaxStandInRatio;
                    requests.push_back({&sprite, pixels});
                }
            });
        }
    }
    return requests;
}

int SpriteWarmup::Run(Scene& scene, RenderBackend& backend) {
    const std::vector<SpriteRasterRequest> requests = Collect(scene, Camera::Main(), backend.OutputSize());
    for (const auto& object : scene.Objects()) {
        for (const auto& component : object->Components()) {
            if (auto* source = dynamic_cast<SpriteRasterSource*>(component.get())) source->PrepareTexts(backend);
        }
    }
    return backend.RasteriseAhead(requests);
}
