/*
 * Splits a pattern once around its first {0}, so that writing a number only joins three pieces in
 * the caller's string.
 */
#include "foundation/NumberFormat.hpp"

#include <charconv>

NumberFormat::NumberFormat(std::string_view pattern) {
    constexpr std::string_view placeholder = "{0}";
    const std::size_t at = pattern.find(placeholder);
    if (at == std::string_view::npos) {
        prefix = std::string(pattern) + (pattern.empty() ? "" : " ");
        return;
    }
    prefix = pattern.substr(0, at);
    suffix = pattern.substr(at + placeholder.size());
}

void NumberFormat::Write(int value, std::string& out) const {
    // Room for the longest int, "-2147483648" with 11 characters, so the conversion cannot run
    // out.
    char digits[16];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    out.assign(prefix);
    out.append(digits, result.ptr);
    out.append(suffix);
}
