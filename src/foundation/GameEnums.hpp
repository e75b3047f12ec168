/*
 * Defines play's enumerations and, beside them, the name tables that EnumName and ParseEnum search
 * from first row to last. A new member needs a row as well: without one it still compiles, but
 * EnumName returns an empty view and ParseEnum cannot find it.
 */
#pragma once

#include "foundation/EnumNames.hpp"
#include "foundation/LevelBackType.hpp"
#include "foundation/SoundType.hpp"

// The shared vocabulary of play. Values are fixed (they are stored and compared as
// integers); member names are spelled as the pool and object names need them.

enum class GameState : int { Preparing = 0, Playing = 1, Paused = 2, Finished = 3 };
ROSEFALL_ENUM_TABLE(GameState, {GameState::Preparing, "Preparing"}, {GameState::Playing, "Playing"},
                    {GameState::Paused, "Paused"}, {GameState::Finished, "Finished"});

// Zero is a real bonus here, so a zero-initialised BonusType reads as Heart; CheshirBonusState
// keeps 0 for None.
enum class BonusType : int { Heart = 0, Clock = 1, Umbrella = 2, Bubble = 3, Teapot = 4, Potion = 5, Sweet = 6 };
ROSEFALL_ENUM_TABLE(BonusType, {BonusType::Heart, "Heart"}, {BonusType::Clock, "Clock"},
                    {BonusType::Umbrella, "Umbrella"}, {BonusType::Bubble, "Bubble"}, {BonusType::Teapot, "Teapot"},
                    {BonusType::Potion, "Potion"}, {BonusType::Sweet, "Sweet"});

enum class CardType : int { Hearts = 0, Spades = 1, Clubs = 2, Diamonds = 3 };
ROSEFALL_ENUM_TABLE(CardType, {CardType::Hearts, "Hearts"}, {CardType::Spades, "Spades"},
                    {CardType::Clubs, "Clubs"}, {CardType::Diamonds, "Diamonds"});

// There is deliberately no member with value 0.
enum class RoseType : int { None = -1, White = 1, Green = 2, Blue = 3, Purple = 4, Orange = 5, Red = 6 };
// None has a row too, so it prints as "None" and parses back to -1. A zero-initialised RoseType
// matches no row and gets an empty name.
ROSEFALL_ENUM_TABLE(RoseType, {RoseType::None, "None"}, {RoseType::White, "White"}, {RoseType::Green, "Green"},
                    {RoseType::Blue, "Blue"}, {RoseType::Purple, "Purple"}, {RoseType::Orange, "Orange"},
                    {RoseType::Red, "Red"});

// Only the table is here, as the enumeration comes from its own header; code that turns a
// LevelBackType into a name or back needs this specialisation in view.
ROSEFALL_ENUM_TABLE(LevelBackType, {LevelBackType::NoBack, "NoBack"}, {LevelBackType::Ice, "Ice"},
                    {LevelBackType::Grass, "Grass"}, {LevelBackType::Rocks, "Rocks"},
                    {LevelBackType::Dungeon, "Dungeon"}, {LevelBackType::DryHills, "DryHills"});

enum class CheshirBonusState : int { None = 0, Magnet = 1, Roses = 2, Heart = 3, Blast = 4 };
// The same text can stand in several tables, so the template argument decides the result: "Heart"
// parses to 3 here and to 0 as a BonusType. Matching is exact, including case.
ROSEFALL_ENUM_TABLE(CheshirBonusState, {CheshirBonusState::None, "None"}, {CheshirBonusState::Magnet, "Magnet"},
                    {CheshirBonusState::Roses, "Roses"}, {CheshirBonusState::Heart, "Heart"},
                    {CheshirBonusState::Blast, "Blast"});

enum class MoveType : int { None = 0, Left = 1, Right = 2 };
ROSEFALL_ENUM_TABLE(MoveType, {MoveType::None, "None"}, {MoveType::Left, "Left"}, {MoveType::Right, "Right"});
