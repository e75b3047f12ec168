#pragma once

#include <string>
#include <string_view>

// A text with one whole number in place of its {0} ("Score: {0}"), written into a kept
// buffer: once the buffer is large enough nothing is allocated, so a label that counts
// up every frame costs no heap. A pattern without {0} shows the number after the text.
class NumberFormat {
public:
    NumberFormat() = default;
    explicit NumberFormat(std::string_view pattern);

    void Write(int value, std::string& out) const;

private:
    std::string prefix;
    std::string suffix;
};
