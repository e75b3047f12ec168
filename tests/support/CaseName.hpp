#pragma once

#include <cctype>
#include <string>
#include <string_view>

// A test-case name made from the case's own text (an argument list, a script line, a
// file's first tag): letters and digits stay, every run of anything else becomes one '_'.
// A leading run is dropped; a trailing one stays, so "60" and "60:" name different cases.
inline std::string CaseName(std::string_view text) {
    std::string name;
    bool pendingSeparator = false;
    for (const char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c)) == 0) {
            pendingSeparator = true;
            continue;
        }
        if (pendingSeparator && !name.empty()) name += '_';
        pendingSeparator = false;
        name += c;
    }
    if (pendingSeparator && !name.empty()) name += '_';
    return name.empty() ? "Empty" : name;
}
