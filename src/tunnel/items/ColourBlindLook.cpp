/*
 * Chooses the sprite on each enable; without a Strong sprite, Normal serves both palettes.
 */
#include "tunnel/items/ColourBlindLook.hpp"

#include "foundation/ComfortSettings.hpp"
#include "platform/render/SpriteRenderer.hpp"

void ColourBlindLook::OnEnable() {
    if (!Renderer) return;
    Renderer->SetSprite(ComfortSettings::ColourBlindPalette() && Strong ? Strong : Normal);
}
