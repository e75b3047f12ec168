/*
 * Parses text with strtod after rejecting spellings that strtod alone would accept.
 */
#include "platform/core/NumberText.hpp"

#include <cstdlib>
#include <string>

bool NumberText::ParseDouble(std::string_view text, double& out) {
    if (text.empty() || text.front() == '+' || text.find_first_of(" \t\n\v\f\rxX") != std::string_view::npos) {
        return false;
    }
    // strtod needs a terminating NUL, which a string_view does not guarantee.
    const std::string copy(text);
    char* end = nullptr;
    const double value = std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size()) return false;
    out = value;
    return true;
}
