#pragma once

#include "foundation/AudioManager.hpp"
#include "foundation/ComfortSettings.hpp"
#include "platform/audio/NullAudioBackend.hpp"
#include "gameplay/CheshirIndicator.hpp"
#include "gameplay/MirelBlast.hpp"
#include "gameplay/MirelMagnet.hpp"
#include "hud/ScreenFlash.hpp"
#include "platform/services/CameraShake.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/GameEffects.hpp"
#include "scenes/GameHud.hpp"
#include "support/GameFixture.hpp"
#include "tunnel/items/BubbleBonus.hpp"
#include "tunnel/items/HeartBonus.hpp"
#include "tunnel/items/SpadesCard.hpp"
#include "tunnel/items/WhiteRose.hpp"

// The game fixture with the real HUD and the world effects of the game scene (score
// label, combo meter and button, flash, finish marker, effect pools, magnet, blast and
// camera shake), and items made by hand at the heroine's side.
class RulesFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        BuildGameEffects(*scene, *manager, cameraHolder->GetTransform());
        BuildGameHud(*scene, *manager);
        lives = manager->LivesIndicator;
    }

    template <class T>
    T* MakeItem() {
        return Create("Item")->AddComponent<T>();
    }
    BaseRose& Rose(int score) {
        auto* rose = MakeItem<WhiteRose>();
        rose->RoseScore = score;
        return *rose;
    }
    void Collect(int roseScore) { manager->NotifyRoseCollected(Rose(roseScore)); }
    void HitByCard() { manager->NotifyCardCollected(*MakeItem<SpadesCard>()); }
    BaseBonus& Bubble(float seconds) {
        auto* bubble = MakeItem<BubbleBonus>();
        bubble->BonusTime = seconds;
        return *bubble;
    }
    const AudioClip* LastSound() const {
        return static_cast<NullAudioBackend&>(AudioBackend::Current()).LastPlayed();
    }
    const AudioClip* Clip(SoundType sound) const { return audio->sounds[static_cast<std::size_t>(EnumValue(sound))]; }
    int Multiplier() const { return manager->CheshirIndicator->Multiplier(); }
    CheshirBonusState Offer() const { return manager->CheshirIndicator->ActiveBonus(); }
    bool Flashing() const { return manager->ScreenFlash->GetGameObject().ActiveSelf(); }
    std::size_t Shakes() const { return manager->CameraShake->ActiveShakes(); }
};
