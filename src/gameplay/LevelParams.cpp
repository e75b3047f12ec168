/*
 * Fills a level's values from a data object, key by key, passing each field's current value along
 * with its key. Lengths and speeds are checked as positive right after they are read, and the item
 * kinds go through one shared helper.
 */
#include "gameplay/LevelParams.hpp"

#include "platform/core/DataObject.hpp"

namespace {

// Builds both keys from the kind's name: "ClubsCard" reads "ClubsCardEnabled" and
// "ClubsCardChance". The chance is checked even when the kind is disabled.
void ReadKind(DataObject& data, const std::string& kind, bool& enabled, float& chance) {
    enabled = data.Bool(kind + "Enabled", enabled);
    chance = data.Number(kind + "Chance", chance);
    data.CheckUnit(kind + "Chance", chance);
}

} // namespace

void LevelParamsValues::Read(DataObject& data) {
    LevelNumber = data.Int("LevelNumber", LevelNumber);
    LevelLength = data.Number("LevelLength", LevelLength);
    data.CheckPositive("LevelLength", LevelLength);
    MirelVerticalSpeed = data.Number("MirelVerticalSpeed", MirelVerticalSpeed);
    data.CheckPositive("MirelVerticalSpeed", MirelVerticalSpeed);
    MirelHorizontalSpeed = data.Number("MirelHorizontalSpeed", MirelHorizontalSpeed);
    data.CheckPositive("MirelHorizontalSpeed", MirelHorizontalSpeed);
    ReadKind(data, "ClubsCard", ClubsCardEnabled, ClubsCardChance);
    ReadKind(data, "DiamondsCard", DiamondsCardEnabled, DiamondsCardChance);
    ReadKind(data, "HeartsCard", HeartsCardEnabled, HeartsCardChance);
    ReadKind(data, "SpadesCard", SpadesCardEnabled, SpadesCardChance);
    ReadKind(data, "HeartBonus", HeartBonusEnabled, HeartBonusChance);
    ReadKind(data, "BubbleBonus", BubbleBonusEnabled, BubbleBonusChance);
    ReadKind(data, "SweetBonus", SweetBonusEnabled, SweetBonusChance);
    ReadKind(data, "PotionBonus", PotionBonusEnabled, PotionBonusChance);
    ReadKind(data, "TeapotBonus", TeapotBonusEnabled, TeapotBonusChance);
    ReadKind(data, "ClockBonus", ClockBonusEnabled, ClockBonusChance);
    ReadKind(data, "UmbrellaBonus", UmbrellaBonusEnabled, UmbrellaBonusChance);
    // Comes last, once every key of the level has been asked for; a new field has to be read above
    // it.
    data.Finish();
}
