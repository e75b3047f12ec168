#include "platform/render/PngEncoder.hpp"

#include <limits>
#include <vector>

#include <zlib.h>

namespace {

constexpr std::size_t BytesPerPixel = 4;
constexpr unsigned char Signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// Each row of the image data starts with its filter: 1 is "Sub", each byte less the
// same channel of the pixel to its left.
constexpr std::uint8_t SubFilter = 1;

void PutBigEndian(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((value >> shift) & 0xff));
}

// A chunk: its length, type and data, and the CRC of type and data.
void PutChunk(std::string& out, const char (&type)[5], std::string_view data) {
    PutBigEndian(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t typeAt = out.size();
    out.append(type, 4);
    out.append(data);
    const auto* checked = reinterpret_cast<const Bytef*>(out.data() + typeAt);
    PutBigEndian(out, static_cast<std::uint32_t>(crc32(0, checked, static_cast<uInt>(4 + data.size()))));
}

std::string Header(glm::ivec2 size) {
    std::string header;
    PutBigEndian(header, static_cast<std::uint32_t>(size.x));
    PutBigEndian(header, static_cast<std::uint32_t>(size.y));
    // 8 bits a channel, colour with alpha, deflate, adaptive filtering, no interlace.
    header += std::string{8, 6, 0, 0, 0};
    return header;
}

void FilterRow(const std::uint8_t* row, std::size_t rowBytes, std::vector<std::uint8_t>& out) {
    out[0] = SubFilter;
    for (std::size_t i = 0; i < rowBytes; ++i) {
        const std::uint8_t left = i >= BytesPerPixel ? row[i - BytesPerPixel] : 0;
        out[i + 1] = static_cast<std::uint8_t>(row[i] - left);
    }
}

// The filtered rows, deflated as one zlib stream.
bool Compress(std::span<const std::uint8_t> rgba, glm::ivec2 size, std::string& data) {
    z_stream stream{};
    if (deflateInit(&stream, Z_BEST_SPEED) != Z_OK) return false;
    const std::size_t rowBytes = static_cast<std::size_t>(size.x) * BytesPerPixel;
    std::vector<std::uint8_t> filtered(rowBytes + 1);
    std::vector<unsigned char> chunk(1 << 16);
    bool ok = true;
    for (int y = 0; ok && y < size.y; ++y) {
        FilterRow(rgba.data() + rowBytes * static_cast<std::size_t>(y), rowBytes, filtered);
        stream.next_in = filtered.data();
        stream.avail_in = static_cast<uInt>(filtered.size());
        const int flush = y + 1 == size.y ? Z_FINISH : Z_NO_FLUSH;
        int result = Z_OK;
        do {
            stream.next_out = chunk.data();
            stream.avail_out = static_cast<uInt>(chunk.size());
            result = deflate(&stream, flush);
            data.append(reinterpret_cast<const char*>(chunk.data()), chunk.size() - stream.avail_out);
        } while (result == Z_OK && (stream.avail_out == 0 || (flush == Z_FINISH && result != Z_STREAM_END)));
        ok = flush == Z_FINISH ? result == Z_STREAM_END : result == Z_OK || result == Z_BUF_ERROR;
    }
    deflateEnd(&stream);
    return ok;
}

} // namespace

bool PngEncoder::Encode(std::span<const std::uint8_t> rgba, glm::ivec2 size, std::string& png) {
    png.clear();
    if (size.x <= 0 || size.y <= 0) return false;
    const std::size_t rowBytes = static_cast<std::size_t>(size.x) * BytesPerPixel;
    if (rowBytes + 1 > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) return false;
    if (rgba.size() != rowBytes * static_cast<std::size_t>(size.y)) return false;
    std::string data;
    if (!Compress(rgba, size, data)) return false;
    // A chunk's length is a 31-bit number; one image data chunk holds all of it.
    if (data.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) return false;
    png.reserve(data.size() + 64);
    png.append(reinterpret_cast<const char*>(Signature), sizeof Signature);
    PutChunk(png, "IHDR", Header(size));
    PutChunk(png, "IDAT", data);
    PutChunk(png, "IEND", {});
    return true;
}
