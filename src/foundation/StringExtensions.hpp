#pragma once

#include <string>
#include <string_view>

// The game's way to its texts. Formats with {0} placeholders go through
// Localization::Format, which reports bad formats instead of throwing.
class StringExtensions {
public:
    // The text of the key in the player's language, or the key when it has none.
    static std::string Localize(std::string_view key);
};
