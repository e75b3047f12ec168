#pragma once

#include <stdexcept>
#include <string>

// A data file (scene data, levels, locale...) that cannot be used: the message names the
// file, the entry, the field and the problem. Thrown only while the game starts up and
// caught there, so a bad file stops start-up with a clear message instead of failing
// mid-level.
class DataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
