#pragma once

// Adds the game's sections to the headless report: "state", "level", "score",
// "lives", "multiplier", "heroine" {x, y, top, bottom} and "events" (every analytics
// report with its parameters and frame).
void RegisterGameReport();
