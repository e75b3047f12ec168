/*
 * Ties each action to a name, a store key and a default key through one table, and reads and
 * changes the bindings through PlayerData. Bind checks a new key against the reserved ones and
 * then against what Key gives for the other actions, so a default nobody has changed counts as
 * taken too. Nothing is cached: a new binding shows on the next call of Key.
 */
#include "foundation/KeyBindings.hpp"

#include "foundation/PlayerData.hpp"
#include "foundation/PlayerPrefsKeys.hpp"

namespace {

struct ActionInfo {
    std::string_view name;
    const char* storeKey;
    KeyCode defaultKey;
};

const ActionInfo& Info(KeyAction action) {
    static constexpr std::array<ActionInfo, KeyBindings::Actions.size()> infos{{
        {"steerLeft", PlayerPrefsKeys::KeySteerLeft, KeyCode::LeftArrow},
        {"steerRight", PlayerPrefsKeys::KeySteerRight, KeyCode::RightArrow},
        {"combo", PlayerPrefsKeys::KeyCombo, KeyCode::Space},
        {"pause", PlayerPrefsKeys::KeyPause, KeyCode::P},
    }};
    // Indexed by the enumerator's value, so the rows must stay in the order in which KeyAction
    // declares its actions.
    return infos[static_cast<std::size_t>(action)];
}

} // namespace

KeyCode KeyBindings::Key(KeyAction action) {
    const KeyCode stored = PlayerData::BoundKey(StoreKey(action), DefaultKey(action));
    // A hand-edited store may name a reserved key: back must stay back.
    return IsReserved(stored) ? DefaultKey(action) : stored;
}

KeyCode KeyBindings::DefaultKey(KeyAction action) { return Info(action).defaultKey; }

const char* KeyBindings::StoreKey(KeyAction action) { return Info(action).storeKey; }

std::string_view KeyBindings::Name(KeyAction action) { return Info(action).name; }

std::optional<KeyAction> KeyBindings::FromName(std::string_view name) {
    for (KeyAction action : Actions) {
        if (Name(action) == name) return action;
    }
    return std::nullopt;
}

bool KeyBindings::IsReserved(KeyCode key) {
    switch (key) {
    case KeyCode::None:
    case KeyCode::Count:
    case KeyCode::Escape:
    case KeyCode::Return:
    case KeyCode::Tab:
    case KeyCode::F1:
    case KeyCode::F2:
    case KeyCode::F3:
    case KeyCode::F11:
    case KeyCode::F12:
        return true;
    default:
        return false;
    }
}

KeyBindings::Result KeyBindings::Bind(KeyAction action, KeyCode key) {
    if (IsReserved(key)) return {Refusal::Reserved, std::nullopt};
    for (KeyAction other : Actions) {
        // With the default bindings, asking for Space for Pause is refused here with Combo as the
        // holder.
        if (other != action && Key(other) == key) return {Refusal::Taken, other};
    }
    if (Key(action) != key) PlayerData::SetBoundKey(StoreKey(action), key);
    return {};
}
