// The colour-blind palette reaches an item each time it comes out of its pool: the
// stored choice or the run's flag shows the strong picture, and switching the choice
// changes the next items without a restart; an item without a strong picture keeps
// its own.
#include <string>

#include <gtest/gtest.h>

#include "foundation/ComfortSettings.hpp"
#include "foundation/PlayerData.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "support/SceneFixture.hpp"
#include "tunnel/items/ColourBlindLook.hpp"

namespace {

class ColourBlindLookTest : public SceneFixture {
protected:
    // An item as the pools keep it: made, then put away until it is placed.
    GameObject& Item(const Sprite* strong) {
        GameObject* item = Create("rose");
        look = item->AddComponent<ColourBlindLook>();
        look->Renderer = item->AddComponent<SpriteRenderer>();
        look->Normal = &normal;
        look->Strong = strong;
        item->SetActive(false);
        return *item;
    }
    // The picture it shows when it comes out of its pool.
    const Sprite* Placed(GameObject& item) {
        item.SetActive(true);
        const Sprite* shown = look->Renderer->GetSprite();
        item.SetActive(false);
        return shown;
    }

    Sprite normal{"rose.svg", "<svg/>", {100.0f, 100.0f}};
    Sprite strong{"strong/rose.svg", "<svg/>", {100.0f, 100.0f}};
    ColourBlindLook* look = nullptr;
};

TEST_F(ColourBlindLookTest, TheStoredChoiceSwitchesTheNextItemsPicture) {
    GameObject& item = Item(&strong);
    EXPECT_EQ(Placed(item), &normal) << "off when nothing is stored";
    PlayerData::SetColourBlindPalette(true);
    EXPECT_EQ(Placed(item), &strong);
    PlayerData::SetColourBlindPalette(false);
    EXPECT_EQ(Placed(item), &normal);
}

TEST_F(ColourBlindLookTest, TheRunsFlagTurnsItOnWithoutStoringIt) {
    GameObject& item = Item(&strong);
    ComfortSettings::SetRunFlags({.colourBlindPalette = true});
    EXPECT_EQ(Placed(item), &strong);
    EXPECT_FALSE(PlayerData::ColourBlindPalette()) << "the flag holds for the run only";
}

TEST_F(ColourBlindLookTest, AnItemWithoutAStrongPictureKeepsItsOwn) {
    GameObject& item = Item(nullptr);
    PlayerData::SetColourBlindPalette(true);
    EXPECT_EQ(Placed(item), &normal);
}

} // namespace
