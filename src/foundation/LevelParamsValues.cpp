#include "foundation/LevelParamsValues.hpp"

#include "foundation/PlayerData.hpp"
#include "platform/core/DataObject.hpp"

namespace {

// The ranges a level may take: a level from a few seconds to hours of falling, a fall
// from a crawl to ten screens a second, a crossing from a twentieth of a second to a
// minute, and chances as probabilities.
constexpr DataObject::IntRange LevelNumbers{0, PlayerData::MaxLevelNumber};
constexpr DataObject::Range Lengths{1.0, 100000.0};
constexpr DataObject::Range FallSpeeds{0.1, 100.0};
constexpr DataObject::Range CrossingTimes{0.05, 60.0};
constexpr DataObject::Range Chances{0.0, 1.0};

void ReadKind(DataObject& data, const std::string& kind, bool& enabled, float& chance) {
    enabled = data.Bool(kind + "Enabled", enabled);
    chance = data.Number(kind + "Chance", chance, Chances);
}

} // namespace

void LevelParamsValues::Read(DataObject& data) {
    LevelNumber = data.Int("LevelNumber", LevelNumber, LevelNumbers);
    LevelLength = data.Number("LevelLength", LevelLength, Lengths);
    MirelVerticalSpeed = data.Number("MirelVerticalSpeed", MirelVerticalSpeed, FallSpeeds);
    MirelHorizontalSpeed = data.Number("MirelHorizontalSpeed", MirelHorizontalSpeed, CrossingTimes);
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
    data.Finish();
}
