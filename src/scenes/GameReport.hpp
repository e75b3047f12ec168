#pragma once

// Adds the game's sections to the headless report: "state", "level", "score",
// "lives", "multiplier", "heroine" {x, y, top, bottom}, "events" (every analytics
// report with its parameters and frame), "levels" (how each level of the run ended,
// with its frame and score), "currentScreen" (the current screen's class name),
// "popups" (the open popups' class names, oldest first) and "highScore".
void RegisterGameReport();
