/*
 * Each input overwrites one file and is loaded from it; only DataError is swallowed, so other
 * exceptions end the run.
 */
#include <cstddef>
#include <cstdint>

#include "FuzzFolder.hpp"
#include "platform/core/DataError.hpp"
#include "services/BuildValues.hpp"

// build.json, the per-store values.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        BuildValues::Load(FuzzFolder::Write("build.json", data, size));
    } catch (const DataError&) {
    }
    return 0;
}
