#pragma once

#include <string>

// Random identifiers for installations and sessions.
class Uuid {
public:
    // A version-4 (random) UUID from the system's random source, in lower case:
    // 32 hexadecimal digits in groups of 8-4-4-4-12, 36 characters.
    static std::string NewV4();
};
