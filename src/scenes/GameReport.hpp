#pragma once

// Adds the game's sections to the headless report: "state", "level", "score",
// "lives", "multiplier", "heroine" {x, y, top, bottom} and "events" (every analytics
// report with its parameters and frame) and "levels" (how each level of the run ended,
// with its frame and score).
void RegisterGameReport();
