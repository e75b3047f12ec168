#pragma once

// The visual theme of a level's walls and backdrop; stored as its integer value.
enum class LevelBackType : int { NoBack = -1, Ice = 0, Grass = 1, Rocks = 2, Dungeon = 3, DryHills = 4 };
