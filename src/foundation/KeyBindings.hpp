#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "platform/input/KeyCode.hpp"

// What the player can bind a key to on desktop.
enum class KeyAction { SteerLeft, SteerRight, Combo, Pause };

// The desktop's key bindings over the stored values (PlayerData::BoundKey): one key per
// action, no key for two actions, and none of the keys the game keeps for itself.
class KeyBindings {
public:
    static constexpr std::array<KeyAction, 4> Actions{KeyAction::SteerLeft, KeyAction::SteerRight, KeyAction::Combo,
                                                      KeyAction::Pause};

    // Why a binding was refused.
    enum class Refusal { None, Reserved, Taken };
    struct Result {
        Refusal refusal = Refusal::None;
        // The action that has the key already (Refusal::Taken).
        std::optional<KeyAction> holder;
        bool Bound() const { return refusal == Refusal::None; }
    };

    static KeyCode Key(KeyAction action);
    static KeyCode DefaultKey(KeyAction action);
    // Stores `key` for `action` unless it is reserved or another action has it; binding
    // an action to the key it has already is accepted and stores nothing new.
    static Result Bind(KeyAction action, KeyCode key);
    // Keys no action may take: back (Escape), the buttons' confirm and focus keys, the
    // developer overlay's, fullscreen and the screenshot key.
    static bool IsReserved(KeyCode key);
    // "steerLeft", "steerRight", "combo", "pause": the report's and the command line's.
    static std::string_view Name(KeyAction action);
    static std::optional<KeyAction> FromName(std::string_view name);
    // The stored key name of the action.
    static const char* StoreKey(KeyAction action);
};
