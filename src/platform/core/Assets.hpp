#pragma once

#include <string>

// Where the game's assets folder is: the ROSEFALL_ASSETS environment variable if set,
// else an "assets" folder next to the executable, else the source tree's assets folder
// (compile-time ROSEFALL_SOURCE_ASSETS, for runs from a build directory).
class Assets {
public:
    static const std::string& Root();
    // Root() + "/" + relative.
    static std::string Path(const std::string& relative);
    // Overrides the search (tests); an empty value searches again.
    static void SetRoot(const std::string& root);

private:
    static std::string Find();
};
