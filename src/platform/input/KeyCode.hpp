#pragma once

#include <optional>
#include <string_view>

// Keys the game and the developer switches read. Escape also stands for the phone's
// back key, so "back" handling reads one key on every platform. The numbers are kept in
// stored key bindings: a new key goes just before Count, never between the others.
enum class KeyCode {
    None = 0,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    Space,
    Return,
    Escape,
    Tab,
    Backspace,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};

// "LeftArrow", "Space", "A", "Alpha1", "F3"... as the headless script and developer
// switches spell them; also the short forms "left", "right", "up", "down", "space",
// "escape" and "back". Case-insensitive; nullopt for an unknown name.
std::optional<KeyCode> KeyFromName(std::string_view name);
std::string_view KeyName(KeyCode key);
