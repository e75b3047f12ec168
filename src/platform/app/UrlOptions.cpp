/*
 * Splits the query at '&' and each item at its first '=', decodes the two parts and emits them as
 * separate arguments. Splitting comes before decoding, so an escaped %26 or %3D stays inside its
 * value. The first malformed item ends the conversion with no arguments at all.
 */
#include "platform/app/UrlOptions.hpp"

#include <algorithm>

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A leading '-' is refused because ToArguments puts "--" in front itself.
bool IsOptionName(const std::string& name) {
    return !name.empty() && name.front() != '-' && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
    });
}

} // namespace

std::optional<std::string> UrlOptions::Decode(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c != '%') {
            out += c;
        } else {
            // Index i + 2 must still be inside the text, so a '%' with fewer than two characters
            // after it fails. For "%41", high is 4 and low is 1, giving 65, the letter A. An
            // encoded zero byte is refused.
            const int high = i + 2 < text.size() ? HexDigit(text[i + 1]) : -1;
            const int low = high >= 0 ? HexDigit(text[i + 2]) : -1;
            if (low < 0 || (high == 0 && low == 0)) return std::nullopt;
            out += static_cast<char>(high * 16 + low);
            i += 2;
        }
    }
    return out;
}

std::optional<std::vector<std::string>> UrlOptions::ToArguments(const std::string& query, std::string& error) {
    const std::string text = !query.empty() && query.front() == '?' ? query.substr(1) : query;
    if (text.size() > MaxQueryLength) {
        error = "the address's options are " + std::to_string(text.size()) + " characters long, more than " +
                std::to_string(MaxQueryLength);
        return std::nullopt;
    }
    std::vector<std::string> arguments;
    std::size_t start = 0;
    while (start <= text.size()) {
        // Without a further '&', find gives npos and min turns it into the end of the text.
        const std::size_t end = std::min(text.find('&', start), text.size());
        const std::string item = text.substr(start, end - start);
        start = end + 1;
        if (item.empty()) continue;
        const std::size_t equals = item.find('=');
        const auto name = Decode(item.substr(0, equals));
        // An item without '=' has no value; "name=" has an empty one, which is still passed on as
        // an argument.
        const auto value = equals == std::string::npos ? std::optional<std::string>() : Decode(item.substr(equals + 1));
        if (!name || (equals != std::string::npos && !value)) {
            error = "address option '" + item + "': a '%' is not followed by two hexadecimal digits (or encodes 0)";
            return std::nullopt;
        }
        if (!IsOptionName(*name)) {
            error = "address option '" + item + "': '" + *name +
                    "' is not an option name (lower-case letters, digits and '-')";
            return std::nullopt;
        }
        arguments.push_back("--" + *name);
        if (value) {
            arguments.push_back(*value);
        } else if (*name == "report") {
            arguments.push_back(BrowserReportFile);
        }
    }
    return arguments;
}
