#pragma once

// The game scene, where every manager lives; the start-up scenes lead to it.
inline constexpr const char* GameSceneName = "Game";
