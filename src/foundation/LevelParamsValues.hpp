#pragma once

class DataObject;

// The values of one level's parameter set, kept apart from the component so a copy is
// a plain assignment.
struct LevelParamsValues {
    int LevelNumber = 0;
    float LevelLength = 200.0f;
    float MirelVerticalSpeed = 5.0f;
    float MirelHorizontalSpeed = 1.5f;
    bool ClubsCardEnabled = true;
    float ClubsCardChance = 0.1f;
    bool DiamondsCardEnabled = true;
    float DiamondsCardChance = 0.05f;
    bool HeartsCardEnabled = true;
    float HeartsCardChance = 0.0005f;
    bool SpadesCardEnabled = true;
    float SpadesCardChance = 0.2f;
    bool HeartBonusEnabled = true;
    float HeartBonusChance = 0.02f;
    bool BubbleBonusEnabled = true;
    float BubbleBonusChance = 0.02f;
    bool SweetBonusEnabled = true;
    float SweetBonusChance = 0.02f;
    bool PotionBonusEnabled = true;
    float PotionBonusChance = 0.02f;
    bool TeapotBonusEnabled = true;
    float TeapotBonusChance = 0.02f;
    bool ClockBonusEnabled = true;
    float ClockBonusChance = 0.02f;
    bool UmbrellaBonusEnabled = true;
    float UmbrellaBonusChance = 0.02f;

    // Reads a parameter set; fields left out keep the values they have (the defaults, or
    // the set this one is based on). Unknown fields and values outside their ranges
    // (LevelNumber 0..MaxLevelNumber, LevelLength 1..100000, MirelVerticalSpeed
    // 0.1..100, MirelHorizontalSpeed 0.05..60, chances 0..1) are DataErrors naming the
    // entry and field.
    void Read(DataObject& data);
};
