/*
 * Folds the name and text of each listed file into one running hash, so the result depends on the
 * order of the list as well as on the contents.
 */
#include "gameplay/LevelDataDigest.hpp"

#include <array>
#include <string>
#include <string_view>

#include "platform/core/Assets.hpp"
#include "platform/core/DataObject.hpp"
#include "platform/core/TextFile.hpp"

namespace {

constexpr std::array<const char*, 5> Files{"data/levels.json", "data/items.json", "data/walls.json", "data/tunnel.json",
                                           "data/pools.json"};

// 64-bit FNV-1a.
void Mix(std::uint64_t& hash, std::string_view bytes) {
    for (const char c : bytes) {
        // The cast keeps bytes from 0x80 up at 128 to 255; a signed char would be sign-extended
        // and alter the hash's upper bits too.
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ull;
    }
}

} // namespace

std::uint64_t LevelDataDigest::Compute() {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (const char* file : Files) {
        Mix(hash, file);
        std::string error;
        // A file that cannot be read stops start-up elsewhere; here it only counts as
        // different data.
        const auto text = TextFile::Read(Assets::Path(file), DataObject::MaxFileBytes, error);
        Mix(hash, text ? std::string_view(*text) : std::string_view(error));
    }
    return hash;
}
