/*
 * Hands each input to the loader as a real file; a DataError is a normal refusal, any other
 * exception escapes.
 */
#include <cstddef>
#include <cstdint>

#include "FuzzFolder.hpp"
#include "platform/core/DataError.hpp"
#include "platform/services/AdsSettingsFile.hpp"

// ads.json, the ad network's settings.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        AdsSettingsFile::Load(FuzzFolder::Write("ads.json", data, size));
    } catch (const DataError&) {
    }
    return 0;
}
