#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/app/Script.hpp"

// An input script: parsed or refused with "<file>:<line>: reason".
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    Script::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.script", error);
    return 0;
}
