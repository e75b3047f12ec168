#pragma once

#include <string_view>

// Reading numbers out of text the same way on every target: std::from_chars for
// floating point is missing from the web build's C++ library.
class NumberText {
public:
    // The whole of `text` as a decimal number ("12", "-0.5", "1e3"), as from_chars reads
    // it: no leading space or '+', no hexadecimal. False, with `out` untouched, otherwise.
    static bool ParseDouble(std::string_view text, double& out);
};
