#include <cstddef>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "FuzzFolder.hpp"
#include "platform/services/Localization.hpp"

// A locale file: loading never throws, and every text it holds can be shown and
// formatted with arguments (more or fewer than it asks for) without failing.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzFolder::Write("xx.json", data, size);
    Localization::Load(FuzzFolder::Path(), "xx", {});
    const auto keys = nlohmann::json::parse(data, data + size, nullptr, false, true);
    if (!keys.is_object()) return 0;
    for (const auto& [key, value] : keys.items()) {
        Localization::Get(key);
        Localization::Format(key, 12345, std::string("text"));
    }
    return 0;
}
