#include "platform/services/Uuid.hpp"

#include <array>
#include <cstdint>
#include <random>

std::string Uuid::NewV4() {
    // The system's entropy source, not the game's seeded Random: identifiers must
    // differ between installations even when every game replays the same seed.
    std::random_device source;
    std::array<std::uint8_t, 16> bytes{};
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
        const std::uint32_t word = source();
        for (std::size_t b = 0; b < 4; ++b) bytes[i + b] = static_cast<std::uint8_t>(word >> (8 * b));
    }
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0f) | 0x40); // version 4
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3f) | 0x80); // RFC 4122 variant

    static constexpr char Hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(36);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
        out += Hex[bytes[i] >> 4];
        out += Hex[bytes[i] & 0x0f];
    }
    return out;
}
