#pragma once

#include "foundation/EnumNames.hpp"

// The index of a sound effect in the audio manager's sound table; the member names are
// also the clips' file names in assets/audio.
enum class SoundType : int {
    ButtonClick = 0,
    RoseCollect = 1,
    Win = 2,
    ClockCollect = 3,
    BubbleCollect = 4,
    BubbleBreak = 5,
    TeapotCollect = 6,
    UmbrellaCollect = 7,
    // Beyond the eight effects of the sound table's first slots: a card costs a life;
    // the combo button appears with an offer.
    CardHit = 8,
    ComboReady = 9,
    // She crosses the finish: a bright rising chime under the fireworks.
    FinishChime = 10
};
ROSEFALL_ENUM_TABLE(SoundType, {SoundType::ButtonClick, "ButtonClick"}, {SoundType::RoseCollect, "RoseCollect"},
                    {SoundType::Win, "Win"}, {SoundType::ClockCollect, "ClockCollect"},
                    {SoundType::BubbleCollect, "BubbleCollect"}, {SoundType::BubbleBreak, "BubbleBreak"},
                    {SoundType::TeapotCollect, "TeapotCollect"}, {SoundType::UmbrellaCollect, "UmbrellaCollect"},
                    {SoundType::CardHit, "CardHit"}, {SoundType::ComboReady, "ComboReady"},
                    {SoundType::FinishChime, "FinishChime"});
