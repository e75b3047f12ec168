#include <cstddef>
#include <cstdint>

#include "FuzzFolder.hpp"
#include "gameplay/LevelsConfig.hpp"
#include "platform/core/DataError.hpp"

// levels.json: any bytes are either a level configuration or a DataError, never a
// crash, a hang or a wrapped value.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        LevelsConfig::Load(FuzzFolder::Write("levels.json", data, size));
    } catch (const DataError&) {
    }
    return 0;
}
