#include <cstddef>
#include <cstdint>

#include "FuzzFolder.hpp"
#include "platform/core/DataError.hpp"
#include "scenes/TunnelConfig.hpp"

// One of the tunnel's four data files (ROSEFALL_FUZZ_FILE) is the input; the other
// three are the shipped ones, so the loader gets past the files it reads first.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool copied = [] {
        for (const char* file : {"tunnel.json", "walls.json", "items.json", "pools.json"}) {
            std::filesystem::copy_file(FuzzFolder::Assets() / "data" / file, FuzzFolder::Path() / file,
                                       std::filesystem::copy_options::overwrite_existing);
        }
        return true;
    }();
    (void)copied;
    FuzzFolder::Write(ROSEFALL_FUZZ_FILE, data, size);
    try {
        TunnelConfig::Load(FuzzFolder::Path().string());
    } catch (const DataError&) {
    }
    return 0;
}
